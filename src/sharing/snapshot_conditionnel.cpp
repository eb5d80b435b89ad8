#include "snapshot_conditionnel.hpp"

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace korvex::partage {

struct CacheSnapshot::Entree {
  std::shared_ptr<const std::string> suite;
  std::uint64_t empreinte = 0;
  std::once_flag une_fois;
  std::shared_ptr<const std::string> deflate;
  std::uint32_t crc = 0;
};

namespace {

// Level 6 (zlib's default) balances size and time; the shared part is compressed once.
constexpr int niveau_compression = 6;

std::string_view sans_blancs(std::string_view texte) {
  while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) texte.remove_prefix(1);
  while (!texte.empty() && (texte.back() == ' ' || texte.back() == '\t')) texte.remove_suffix(1);
  return texte;
}

// Calls `visiter` on each comma-separated member, trimmed and not empty.
template <typename Visiteur>
void pour_chaque_membre(std::string_view liste, Visiteur visiter) {
  while (true) {
    const auto virgule = liste.find(',');
    const auto membre = sans_blancs(liste.substr(0, virgule));
    if (!membre.empty()) visiter(membre);
    if (virgule == std::string_view::npos) return;
    liste.remove_prefix(virgule + 1);
  }
}

bool egal_sans_casse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
  }
  return true;
}

// q=0, 0., 0.0, 0.00, 0.000 refuse; any other value (or none) accepts.
bool qualite_nulle(std::string_view parametres) {
  bool nulle = false;
  while (!parametres.empty()) {
    const auto point_virgule = parametres.find(';');
    const auto parametre = sans_blancs(parametres.substr(0, point_virgule));
    const auto egal = parametre.find('=');
    if (egal != std::string_view::npos && egal_sans_casse(sans_blancs(parametre.substr(0, egal)), "q")) {
      const auto valeur = sans_blancs(parametre.substr(egal + 1));
      nulle = !valeur.empty() && valeur.front() == '0' && valeur.find_first_not_of("0.") == std::string_view::npos;
    }
    if (point_virgule == std::string_view::npos) break;
    parametres.remove_prefix(point_virgule + 1);
  }
  return nulle;
}

std::string hexadecimal(std::uint64_t valeur) {
  char texte[17];
  std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(valeur));
  return texte;
}

void ajouter_le32(std::string& sortie, std::uint32_t valeur) {
  for (int i = 0; i < 4; ++i) sortie += static_cast<char>((valeur >> (8 * i)) & 0xff);
}

// Raw deflate of `texte`; `fin` closes the last block, otherwise the output ends on a byte
// boundary with a sync flush so that another deflate stream may follow it.
std::string deflater(std::string_view texte, bool fin, int bits_fenetre) {
  z_stream flux{};
  if (const int debut = deflateInit2(&flux, niveau_compression, Z_DEFLATED, bits_fenetre, 8, Z_DEFAULT_STRATEGY);
      debut != Z_OK)
    throw std::runtime_error(std::string("compression gzip impossible : ") + zError(debut));
  std::string sortie(deflateBound(&flux, texte.size()) + 16, '\0');
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texte.data()));
  flux.avail_in = static_cast<uInt>(texte.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = static_cast<uInt>(sortie.size());
  const int resultat = deflate(&flux, fin ? Z_FINISH : Z_SYNC_FLUSH);
  sortie.resize(flux.total_out);
  deflateEnd(&flux);
  if (resultat != (fin ? Z_STREAM_END : Z_OK))
    throw std::runtime_error(std::string("compression gzip impossible : ") + zError(resultat));
  return sortie;
}

}  // namespace

bool accepte_gzip(std::string_view encodages) {
  std::optional<bool> gzip;
  bool etoile = false;
  pour_chaque_membre(encodages, [&](std::string_view membre) {
    const auto point_virgule = membre.find(';');
    const auto nom = sans_blancs(membre.substr(0, point_virgule));
    const bool accepte = point_virgule == std::string_view::npos || !qualite_nulle(membre.substr(point_virgule + 1));
    if (egal_sans_casse(nom, "gzip") || egal_sans_casse(nom, "x-gzip"))
      gzip = gzip.value_or(false) || accepte;
    else if (nom == "*")
      etoile = etoile || accepte;
  });
  return gzip.value_or(etoile);
}

bool etiquette_listee(std::string_view si_aucune, std::string_view etiquette) {
  bool trouvee = false;
  pour_chaque_membre(si_aucune, [&](std::string_view membre) {
    if (membre.starts_with("W/")) membre.remove_prefix(2);
    if (membre == "*" || membre == etiquette) trouvee = true;
  });
  return trouvee;
}

std::shared_ptr<CacheSnapshot::Entree> CacheSnapshot::entree(const std::shared_ptr<const std::string>& suite) {
  {
    std::lock_guard garde(verrou_);
    for (const auto& entree : entrees_)
      if (entree && entree->suite == suite) return entree;
  }
  // Hashed outside the cache's lock; two readers of a new content may both hash it.
  auto nouvelle = std::make_shared<Entree>();
  nouvelle->suite = suite;
  nouvelle->empreinte = std::hash<std::string_view>{}(*suite);
  std::lock_guard garde(verrou_);
  for (const auto& entree : entrees_)
    if (entree && entree->suite == suite) return entree;
  entrees_[1] = std::move(entrees_[0]);
  entrees_[0] = nouvelle;
  return nouvelle;
}

const std::shared_ptr<const std::string>& CacheSnapshot::compresser(Entree& cible) {
  std::call_once(cible.une_fois, [&] {
    const auto& texte = *cible.suite;
    cible.crc = static_cast<std::uint32_t>(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(texte.data()), texte.size()));
    cible.deflate = std::make_shared<const std::string>(deflater(texte, true, -15));
  });
  return cible.deflate;
}

void CacheSnapshot::adapter(Reponse& reponse, const std::optional<std::string>& si_aucune, std::string_view encodages) {
  const bool gzip = accepte_gzip(encodages);
  if (reponse.code != 200 || !reponse.suite || (!si_aucune && !gzip)) return;
  // The validator covers the account view and the shared part, not the revision: the
  // principal pushes its snapshot every 2 seconds and each push raises the revision, even
  // when nothing changed.
  const std::string_view tete = reponse.corps;
  const auto revision = tete.rfind(",\"ok\":true,\"revision\":");
  const auto cible = entree(reponse.suite);
  auto empreinte = std::hash<std::string_view>{}(tete.substr(0, revision));
  empreinte ^= cible->empreinte + 0x9e3779b97f4a7c15ULL + (empreinte << 6) + (empreinte >> 2);
  const auto etiquette = "\"" + hexadecimal(empreinte) + "\"";
  reponse.entetes = "ETag: " + etiquette + "\r\n";
  if (si_aucune && etiquette_listee(*si_aucune, etiquette)) {
    reponse.code = 304;
    reponse.corps.clear();
    reponse.suite.reset();
    return;
  }
  if (!gzip) return;
  // The same entry gives the compressed part and its checksum.
  const auto suite = compresser(*cible);
  // One gzip member: the header and the per-reader start, flushed to a byte boundary, then
  // the shared part's own deflate stream, then the checksum and length of the whole text.
  const auto taille = reponse.corps.size() + reponse.suite->size();
  const auto crc_tete =
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(reponse.corps.data()), reponse.corps.size());
  const auto crc = crc32_combine(crc_tete, cible->crc, static_cast<z_off_t>(reponse.suite->size()));
  reponse.corps = deflater(reponse.corps, false, 16 + 9);
  reponse.suite = suite;
  reponse.fin.clear();
  ajouter_le32(reponse.fin, static_cast<std::uint32_t>(crc));
  ajouter_le32(reponse.fin, static_cast<std::uint32_t>(taille));
  reponse.entetes += "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\n";
}

}  // namespace korvex::partage
