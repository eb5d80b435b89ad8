// Start-up messages on Linux: the terminal is where the program was started from.
#include <iostream>

#include "platform/plateforme.hpp"
#include "produit_config.hpp"

namespace korvex::plateforme {

void preparer_console() {}

std::string aide_dossiers() {
  const std::string identifiant(produit::identifiant);
  return "Données : $XDG_DATA_HOME/" + identifiant + " (par défaut ~/.local/share/" + identifiant +
         ")\nFichiers enregistrés : ~/Documents/" + std::string(produit::nom) + "\n";
}

void signaler_erreur_demarrage(const std::string& texte) { std::cerr << texte << '\n'; }

}  // namespace korvex::plateforme
