// Paths are UTF-8 text inside the host. Windows would read a narrow string in the ANSI code
// page, so every path crosses into and out of std::filesystem here.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace korvex {

inline std::filesystem::path chemin_utf8(std::string_view texte) {
  return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
}

inline std::string texte_chemin(const std::filesystem::path& chemin) {
  const auto texte = chemin.u8string();
  return std::string(texte.begin(), texte.end());
}

}  // namespace korvex
