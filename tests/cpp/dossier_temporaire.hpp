// A fresh folder per test, removed with everything in it at the end.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvex::essais {

class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "korvex-essai-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
    chemin_ = modele;
  }
  ~DossierTemporaire() {
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& chemin() const { return chemin_; }
  std::string texte() const { return chemin_.string(); }

 private:
  std::filesystem::path chemin_;
};

inline std::string lire_fichier(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

inline void ecrire_fichier(const std::filesystem::path& chemin, const std::string& contenu) {
  std::ofstream(chemin, std::ios::binary) << contenu;
}

// Everything below `racine`, files and folders, as paths relative to it.
inline std::vector<std::string> contenu_dossier(const std::filesystem::path& racine) {
  std::vector<std::string> chemins;
  for (const auto& entree : std::filesystem::recursive_directory_iterator(racine)) {
    chemins.push_back(std::filesystem::relative(entree.path(), racine).string());
  }
  std::sort(chemins.begin(), chemins.end());
  return chemins;
}

}  // namespace korvex::essais
