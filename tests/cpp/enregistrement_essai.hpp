// What the tests of file saving share: a recording opener and a profile folder of their own.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commandes_fichiers.hpp"
#include "dossier_temporaire.hpp"

namespace korvex {

class OuvreurEnregistreur : public Ouvreur {
 public:
  explicit OuvreurEnregistreur(std::optional<std::string> panne = std::nullopt) : panne_(std::move(panne)) {}
  Resultat<Rien> ouvrir(const std::string& cible) override {
    cibles.push_back(cible);
    if (panne_) return Erreur{*panne_};
    return Rien{};
  }
  std::vector<std::string> cibles;

 private:
  std::optional<std::string> panne_;
};

class Enregistrement : public ::testing::Test {
 protected:
  essais::DossierTemporaire base_;
  EnvironnementFixe environnement_{{{"USERPROFILE", base_.texte()}}};
  std::filesystem::path documents_ = base_.chemin() / "Documents";
};

}  // namespace korvex
