// Handing a file or an address to the desktop's opener: a program and its arguments, never a
// shell text made from the target. One twin per system (posix/, windows/).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "environnement.hpp"
#include "resultat.hpp"

namespace korvex {

class Ouvreur {
 public:
  virtual ~Ouvreur() = default;
  // Starts the opener without waiting for it; the error is the system's text.
  virtual Resultat<Rien> ouvrir(const std::string& cible) = 0;
};

struct Lancement {
  std::string executable;              // full path, so nothing is searched again
  std::vector<std::string> arguments;  // the argument vector, program name first
};

// Linux: {"xdg-open", cible}, else {"gio", "open", cible} when only gio is installed.
// Windows: {"cmd", "/C", "start", "", cible} with the system's own cmd.exe.
// A target the opener would read as an option, or that cannot be carried, is refused.
Resultat<Lancement> preparer_ouverture(const std::string& cible, const Environnement& environnement);

// The command line Windows gives the program for this argument vector: each argument as it
// is, in double quotes when it is empty or holds anything but letters, digits and "/:._-".
// Arguments holding a double quote cannot be carried and are refused by preparer_ouverture.
std::string ligne_commande(const std::vector<std::string>& arguments);

// The system's opener, as the window uses it.
std::unique_ptr<Ouvreur> creer_ouvreur_systeme(const Environnement& environnement);

}  // namespace korvex
