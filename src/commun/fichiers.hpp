// Writing whole files: every byte or an error, and replacing a file so that a reader only
// ever sees the old content or the new one.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "resultat.hpp"

namespace korvex {

// Writes all the bytes, retrying short writes and interruptions; the error is the system's text.
Resultat<Rien> ecrire_tout(int fd, std::string_view octets);

// Writes a temporary file beside `chemin` (created with `mode`, less the umask), flushes it to
// the disk, then renames it over `chemin`. A link at `chemin` is replaced, never followed. On
// failure the earlier file is left as it was and no temporary file remains.
Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, mode_t mode);

}  // namespace korvex
