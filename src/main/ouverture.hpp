// Handing a file or an address to the desktop's opener: an argument vector, never a shell.
#pragma once
#include <functional>
#include <optional>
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

// The full path of an executable file of that name in PATH (or the default search path).
std::optional<std::string> chercher_programme(const std::string& nom, const Environnement& environnement);

struct Lancement {
  std::string executable;              // full path, so nothing is searched again
  std::vector<std::string> arguments;  // the argument vector, program name first
};

// {"xdg-open", cible}, else {"gio", "open", cible} when only gio is installed. A target that
// is empty or begins with "-" is refused: the opener would read it as an option.
Resultat<Lancement> preparer_ouverture(const std::string& cible, const Environnement& environnement);

// Runs a task on a detached thread; throws std::system_error when no thread can be made.
using LanceurTache = std::function<void(std::function<void()>)>;
void lancer_fil_detache(std::function<void()> tache);

// Starts the opener in its own session, signals reset, standard streams on /dev/null, and
// reaps it from a detached thread so no zombie remains. The reaper starts before the opener:
// when it cannot, nothing is started and the failure is reported.
class OuvreurSysteme : public Ouvreur {
 public:
  explicit OuvreurSysteme(const Environnement& environnement, LanceurTache lanceur = lancer_fil_detache)
      : environnement_(environnement), lanceur_(std::move(lanceur)) {}
  Resultat<Rien> ouvrir(const std::string& cible) override;

 private:
  const Environnement& environnement_;
  LanceurTache lanceur_;
};

}  // namespace korvex
