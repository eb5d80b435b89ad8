/*
 * Answers a page request with the application's index page or with one file's bytes. A path that
 * opens the application gets index.html, with its UTF-8 repaired and the host marker inserted;
 * other paths are stripped of leading slashes, checked and looked up as files. Both branches go
 * through the same lookup interface, which a folder or an ordered chain of sources can fill.
 */
#include "pages.hpp"

#include <fstream>
#include <iterator>

#include "chemin_relatif.hpp"
#include "texte.hpp"

namespace korvex::partage {
namespace {

struct TypeParFin {
  std::string_view fin;
  std::string_view type;
};

constexpr TypeParFin types_par_fin[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "application/javascript; charset=utf-8"},
    {".mjs", "application/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".json", "application/json; charset=utf-8"},
    {".woff2", "font/woff2"},
    {".ico", "image/x-icon"},
};

// A path whose last segment has no dot is taken as a screen of the application, not a file:
// "/equipe/12" opens the index page, "/js/app.js" does not. Paths under "/rejoindre-equipe/" are
// matched first because what follows may hold a dot. A trailing slash leaves an empty last
// segment, which also opens the application.
bool ouvre_application(std::string_view chemin) {
  if (chemin == "/" || chemin == "/rejoindre-equipe" || chemin.starts_with("/rejoindre-equipe/")) return true;
  const auto barre = chemin.rfind('/');
  const auto dernier = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
  return dernier.find('.') == std::string_view::npos;
}

// Puts the marker before each closing head tag, or at the very end when the page has none. The
// search resumes after the tag just copied, so inserted text is never scanned again.
std::string avec_marqueur(std::string page) {
  constexpr std::string_view fin_tete = "</head>";
  if (page.find(fin_tete) == std::string::npos) return page + std::string(marqueur_hote);
  std::string remplace;
  remplace.reserve(page.size() + marqueur_hote.size());
  std::size_t debut = 0;
  for (auto position = page.find(fin_tete); position != std::string::npos; position = page.find(fin_tete, debut)) {
    remplace.append(page, debut, position - debut);
    remplace += marqueur_hote;
    remplace += fin_tete;
    debut = position + fin_tete.size();
  }
  remplace.append(page, debut);
  return remplace;
}

}  // namespace

std::optional<FichierPage> SourceDossier::trouver(std::string_view chemin) const {
  const auto relatif = chemin_relatif_sur(chemin);
  if (!relatif) return std::nullopt;
  const auto complet = racine_ / *relatif;
  // With an error code, a missing or unreachable path gives false instead of throwing. Folders are
  // turned away here too, before the stream is opened.
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(complet, erreur)) return std::nullopt;
  std::ifstream flux(complet, std::ios::binary);
  if (!flux) return std::nullopt;
  auto octets = std::make_shared<std::string>(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
  return FichierPage{std::move(octets), std::string(type_media_dossier(chemin))};
}

std::optional<FichierPage> SourcesEnChaine::trouver(std::string_view chemin) const {
  for (const auto& source : sources_)
    if (auto fichier = source->trouver(chemin)) return fichier;
  return std::nullopt;
}

std::string_view type_media_dossier(std::string_view nom) {
  if (nom.size() >= 3) {
    // The lowered copy dies with this block; the returned view is still valid because it points
    // into the constant table. Every ending starts with its dot, so ".mjs" cannot match ".js" and
    // the table's order does not matter.
    const auto bas = minuscules_ascii(nom);
    for (const auto& entree : types_par_fin)
      if (std::string_view(bas).ends_with(entree.fin)) return entree.type;
  }
  return "application/octet-stream";
}

Reponse servir_page(const SourcePages& source, std::string_view chemin) {
  if (ouvre_application(chemin)) {
    const auto index = source.trouver("index.html");
    if (!index) return reponse_texte(404, "index.html introuvable");
    return Reponse{200, std::string(type_html), avec_marqueur(reparer_utf8(*index->octets)), nullptr};
  }
  while (chemin.starts_with('/')) chemin.remove_prefix(1);
  if (chemin.find("..") != std::string_view::npos || !chemin_relatif_sur(chemin))
    return reponse_texte(404, "Not Found");
  auto fichier = source.trouver(chemin);
  if (!fichier) return reponse_texte(404, "Not Found");
  // The bytes go in as the shared part, with an empty body before them, so a large file is not
  // copied into the answer.
  return Reponse{200, std::move(fichier->type), {}, std::move(fichier->octets)};
}

}  // namespace korvex::partage
