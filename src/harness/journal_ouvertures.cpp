/*
 * Prepares the launch before looking at the log setting, so a refused target is an error even when
 * nothing is recorded.
 */
#include "journal_ouvertures.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "chemins.hpp"

namespace korvex {

Resultat<Rien> JournalOuvertures::ouvrir(const std::string& cible) {
  auto lancement = preparer_ouverture(cible, environnement_);
  if (!lancement) return Erreur{lancement.erreur()};
  if (!fichier_) return Rien{};
  const std::string ligne = nlohmann::json(lancement.valeur().arguments).dump() + "\n";
  std::ofstream journal(chemin_utf8(*fichier_), std::ios::binary | std::ios::app);
  // Flushing first lets the test below see write failures as well as a failed open.
  journal << ligne << std::flush;
  if (!journal) return Erreur{"journal des ouvertures non écrit"};
  return Rien{};
}

}  // namespace korvex
