// Cleaning of the folder and file names that the page sends, before they touch a path.
#pragma once
#include <string>
#include <string_view>

namespace korvex {

inline constexpr std::string_view DOSSIER_PAR_DEFAUT = "KORVEX";
inline constexpr std::string_view FICHIER_PAR_DEFAUT = "document-korvex.pdf";

// Keeps ASCII letters, digits, space, "_", "-" and "."; any other character becomes one "_".
// Then trims spaces, then dots; an empty result or one holding ".." gives `defaut`.
std::string nettoyer_nom(std::string_view nom, std::string_view defaut);

}  // namespace korvex
