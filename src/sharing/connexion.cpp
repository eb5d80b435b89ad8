/*
 * Reads one request from a socket and writes one answer back. The head is received piece by piece
 * until its end is found, then the body up to the announced length, and both go to
 * assembler_requete.
 */
#include "connexion.hpp"

#include <algorithm>
#include <array>

namespace korvex::partage {
namespace {

// Bodies are received in larger pieces than heads: the limit only bounds the head.
constexpr std::size_t morceau_corps = 65'536;

}  // namespace

std::optional<Requete> lire_requete(const Prise& prise) {
  std::string tampon;
  std::size_t depuis = 0;
  std::optional<std::size_t> fin;
  while (!(fin = fin_de_tete(tampon, depuis))) {
    if (tampon.size() > taille_max_tete) return std::nullopt;
    // The end marker takes four bytes and may straddle two pieces, so the search backs up three:
    // after 1000 bytes it resumes at 997.
    depuis = tampon.size() >= 3 ? tampon.size() - 3 : 0;
    const auto avant = tampon.size();
    tampon.resize(avant + morceau_tete);
    const auto lus = recevoir(prise, tampon.data() + avant, morceau_tete);
    if (lus <= 0) return std::nullopt;
    tampon.resize(avant + static_cast<std::size_t>(lus));
  }
  auto tete = analyser_tete(std::string_view(tampon).substr(0, *fin - 4));
  std::string corps = tampon.substr(*fin);
  const auto attendu = static_cast<std::size_t>(tete.longueur_contenu);
  // The buffer grows one piece at a time rather than to the announced length at once. A body cut
  // short is still passed on with what arrived.
  while (corps.size() < attendu) {
    const auto avant = corps.size();
    const auto piece = std::min(morceau_corps, attendu - avant);
    corps.resize(avant + piece);
    const auto lus = recevoir(prise, corps.data() + avant, piece);
    corps.resize(avant + static_cast<std::size_t>(std::max(lus, 0L)));
    if (lus <= 0) break;
  }
  // The head's last piece may have carried bytes beyond the body.
  if (corps.size() > attendu) corps.resize(attendu);
  return assembler_requete(std::move(tete), std::move(corps));
}

void ecrire_reponse(const Prise& prise, const Reponse& reponse) {
  const auto tete = tete_reponse(reponse);
  const std::array<std::string_view, 4> morceaux{
      tete, reponse.corps, reponse.suite ? std::string_view(*reponse.suite) : std::string_view(), reponse.fin};
  // Write errors are ignored: the peer went away.
  (void)envoyer_tout(prise, morceaux);
}

}  // namespace korvex::partage
