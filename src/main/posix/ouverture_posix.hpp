// The opener on Linux: xdg-open (or gio) started in a session of its own, reaped by a thread.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ouverture.hpp"

namespace korvex {

// The full path of an executable file of that name in PATH (or the default search path).
std::optional<std::string> chercher_programme(const std::string& nom, const Environnement& environnement);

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
