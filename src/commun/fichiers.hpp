// Replacing a whole file so that a reader only ever sees the old content or the new one.
#pragma once
#include <filesystem>
#include <string_view>

#include "resultat.hpp"

namespace korvex {

// Who may read the file once written: its owner alone (it holds secrets), or everyone, as
// the user's documents usually are.
enum class Lecture { Proprietaire, Tous };

// Writes a temporary file beside `chemin`, flushes it to the disk, then renames it over
// `chemin`. A link at `chemin` is replaced, never followed. On failure the earlier file is
// left as it was and no temporary file remains. The error is the system's text. On Windows a
// name that another program holds open is tried again for a short while first.
Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, Lecture lecture);

}  // namespace korvex
