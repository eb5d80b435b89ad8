// The harness's opener: starts nothing, records the argument vector the window would start.
#pragma once
#include <optional>
#include <string>

#include "environnement.hpp"
#include "ouverture.hpp"

namespace korvex {

class JournalOuvertures : public Ouvreur {
 public:
  // `fichier` empty: nothing is recorded.
  JournalOuvertures(const Environnement& environnement, std::optional<std::string> fichier)
      : environnement_(environnement), fichier_(std::move(fichier)) {}
  Resultat<Rien> ouvrir(const std::string& cible) override;

 private:
  const Environnement& environnement_;
  std::optional<std::string> fichier_;
};

}  // namespace korvex
