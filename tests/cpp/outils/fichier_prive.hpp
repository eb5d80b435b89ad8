// Whether a file can be read by the user who owns it and nobody else (one twin per system).
#pragma once
#include <filesystem>

namespace korvex::essais {

bool lisible_par_le_proprietaire_seul(const std::filesystem::path& chemin);

}  // namespace korvex::essais
