/*
 * Turns the raw bytes of a request into its method, path, query, token and body. The end of the
 * head is located first, the head is split into lines and headers, and the parts are then moved
 * into the final request. Parsing is lenient: a missing word becomes empty and an unusable header
 * line is ignored, so only an unfinished head yields no request.
 */
#include "requete.hpp"

#include <limits>

#include "texte.hpp"

namespace korvex::partage {
namespace {

constexpr std::string_view separateurs = " \t\r\n\f\v";

// Returns word number `rang`, counted from 0, or an empty view when the line has fewer. Runs of
// separators count as one: in "GET  /a HTTP/1.1", word 1 is "/a".
std::string_view mot(std::string_view ligne, std::size_t rang) {
  std::size_t debut = 0;
  for (std::size_t i = 0;; ++i) {
    debut = ligne.find_first_not_of(separateurs, debut);
    if (debut == std::string_view::npos) return {};
    auto fin = ligne.find_first_of(separateurs, debut);
    if (fin == std::string_view::npos) fin = ligne.size();
    if (i == rang) return ligne.substr(debut, fin - debut);
    debut = fin;
  }
}

void lire_entete(TeteRequete& tete, std::string_view ligne) {
  const auto deux_points = ligne.find(':');
  if (deux_points == std::string_view::npos) return;
  const auto nom = minuscules_ascii(rogner(ligne.substr(0, deux_points)));
  const auto valeur = rogner(ligne.substr(deux_points + 1));
  if (nom == "authorization") {
    // The value is already trimmed, so a scheme with no token has lost its space and fails the
    // test. Only these two spellings are accepted, and the token starts after their 7 characters.
    if (valeur.size() > 6 && (valeur.starts_with("Bearer ") || valeur.starts_with("bearer ")))
      tete.jeton = std::string(rogner(valeur.substr(7)));
  } else if (nom == "content-length") {
    // A repeated length replaces the earlier one, unlike the two list headers below, which
    // accumulate.
    tete.longueur_contenu = lire_longueur_contenu(valeur);
  } else if (nom == "if-none-match") {
    tete.si_aucune = tete.si_aucune ? *tete.si_aucune + ", " + std::string(valeur) : std::string(valeur);
  } else if (nom == "accept-encoding") {
    if (!tete.encodages.empty()) tete.encodages += ", ";
    tete.encodages += valeur;
  }
}

}  // namespace

std::uint64_t lire_longueur_contenu(std::string_view valeur) {
  if (valeur.starts_with('+')) valeur.remove_prefix(1);
  if (valeur.empty()) return 0;
  std::uint64_t nombre = 0;
  for (const char c : valeur) {
    if (c < '0' || c > '9') return 0;
    const auto chiffre = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap silently. For
    // 18446744073709551616, the last digit 6 allows at most 1844674407370955160 before it; the
    // number holds ...161, so the result is 0.
    if (nombre > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 10) return 0;
    nombre = nombre * 10 + chiffre;
  }
  return nombre > taille_max_corps ? taille_max_corps : nombre;
}

TeteRequete analyser_tete(std::string_view tete) {
  TeteRequete resultat;
  bool premiere = true;
  while (true) {
    const auto saut = tete.find('\n');
    auto ligne = tete.substr(0, saut);
    // The carriage return belongs to the line ending, so it is removed only where a line feed
    // followed.
    if (saut != std::string_view::npos && ligne.ends_with('\r')) ligne.remove_suffix(1);
    if (premiere) {
      resultat.methode = std::string(mot(ligne, 0));
      resultat.cible = std::string(mot(ligne, 1));
      premiere = false;
    } else {
      lire_entete(resultat, ligne);
    }
    if (saut == std::string_view::npos) break;
    tete.remove_prefix(saut + 1);
  }
  return resultat;
}

// A caller that resumes a search must step back three bytes from the new data, because the
// four-byte mark may straddle two receives.
std::optional<std::size_t> fin_de_tete(std::string_view tampon, std::size_t depuis) {
  const auto position = tampon.find("\r\n\r\n", depuis);
  if (position == std::string_view::npos) return std::nullopt;
  return position + 4;
}

Requete assembler_requete(TeteRequete tete, std::string corps) {
  Requete requete;
  requete.methode = std::move(tete.methode);
  requete.jeton = std::move(tete.jeton);
  requete.si_aucune = std::move(tete.si_aucune);
  requete.encodages = std::move(tete.encodages);
  const std::string_view cible = tete.cible;
  const auto question = cible.find('?');
  // Splitting comes before decoding, so an encoded "?" stays in the path: "/a%3Fb?c=1" gives the
  // path "/a?b" and the query "c=1", which is kept undecoded.
  requete.chemin = decoder_pourcent(cible.substr(0, question));
  if (question != std::string_view::npos) requete.requete = std::string(cible.substr(question + 1));
  requete.corps = std::move(corps);
  return requete;
}

std::optional<Requete> analyser_octets(std::string_view recu) {
  // Same limit as the socket reader: the head must end before the buffer passes the limit
  // by more than one piece.
  const auto fin = fin_de_tete(recu.substr(0, taille_max_tete + morceau_tete));
  if (!fin) return std::nullopt;
  auto tete = analyser_tete(recu.substr(0, *fin - 4));
  auto corps = recu.substr(*fin);
  // Bytes past the announced length are dropped; a body shorter than announced is kept as it is.
  if (corps.size() > tete.longueur_contenu) corps = corps.substr(0, tete.longueur_contenu);
  return assembler_requete(std::move(tete), std::string(corps));
}

}  // namespace korvex::partage
