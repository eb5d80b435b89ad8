/*
 * Accepts a file only if its permission bits are exactly 0600; a file that cannot be examined
 * gives false.
 */
#include "fichier_prive.hpp"

#include <sys/stat.h>

namespace korvex::essais {

bool lisible_par_le_proprietaire_seul(const std::filesystem::path& chemin) {
  struct stat infos {};
  return ::stat(chemin.c_str(), &infos) == 0 && (infos.st_mode & 0777) == 0600;
}

}  // namespace korvex::essais
