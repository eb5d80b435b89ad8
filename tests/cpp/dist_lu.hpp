// The application's build folder as the tests read it from disk, to compare with the table.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace korvex::tests {

// Every file of dist/, by its absolute path in the interface ("/assets/…").
inline std::map<std::string, std::string> fichiers_dist() {
  namespace fs = std::filesystem;
  const fs::path racine = KORVEX_DIST;
  std::map<std::string, std::string> fichiers;
  for (const auto& entree : fs::recursive_directory_iterator(racine)) {
    if (!entree.is_regular_file()) continue;
    std::ifstream flux(entree.path(), std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    fichiers["/" + entree.path().lexically_relative(racine).generic_string()] = contenu.str();
  }
  return fichiers;
}

}  // namespace korvex::tests
