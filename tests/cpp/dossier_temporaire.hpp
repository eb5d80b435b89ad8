// A fresh folder per test, removed with everything in it at the end. A folder that cannot be
// made throws: no test may run against a path that does not exist.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvex::essais {

class DossierTemporaire {
 public:
  // A name nobody else holds: create_directory says whether it made the folder itself.
  DossierTemporaire() {
    std::random_device hasard;
    const auto racine = std::filesystem::temp_directory_path();
    for (int essai = 0; essai < 100; ++essai) {
      auto candidat = racine / ("korvex-essai-" + std::to_string(hasard()));
      std::error_code erreur;
      if (std::filesystem::create_directory(candidat, erreur)) {
        chemin_ = std::move(candidat);
        return;
      }
      if (erreur) throw std::system_error(erreur, "dossier temporaire " + candidat.string());
    }
    throw std::runtime_error("dossier temporaire introuvable");
  }
  // Not std::filesystem::remove_all: under Wine it can spin forever on a file that vanishes
  // while it walks (another process closing it last). What is listed is removed once, deepest
  // first; what cannot be removed stays.
  ~DossierTemporaire() {
    std::error_code erreur;
    std::vector<std::filesystem::path> chemins;
    for (std::filesystem::recursive_directory_iterator entree(chemin_, erreur), fin; !erreur && entree != fin;
         entree.increment(erreur))
      chemins.push_back(entree->path());
    for (auto chemin = chemins.rbegin(); chemin != chemins.rend(); ++chemin) std::filesystem::remove(*chemin, erreur);
    std::filesystem::remove(chemin_, erreur);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& chemin() const { return chemin_; }
  std::string texte() const { return chemin_.string(); }
  // Writes a file below the folder, making its parents.
  void ecrire(const std::filesystem::path& relatif, std::string_view contenu) const {
    std::filesystem::create_directories((chemin_ / relatif).parent_path());
    std::ofstream(chemin_ / relatif, std::ios::binary) << contenu;
  }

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
