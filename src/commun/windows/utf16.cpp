/*
 * Each conversion calls the system twice: once without a buffer to learn the size, then to fill a
 * string of that size. Lengths are passed explicitly, so no terminator is counted.
 */
#include "utf16.hpp"

#include <windows.h>

#include <climits>

namespace korvex {

std::wstring en_utf16(std::string_view texte) {
  // Text too long for an int length also gives an empty result.
  if (texte.empty() || texte.size() > INT_MAX) return {};
  const int taille = ::MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
  std::wstring large(static_cast<std::size_t>(taille), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), large.data(), taille);
  return large;
}

std::optional<std::string> en_utf8(std::wstring_view texte) {
  if (texte.empty()) return std::string();
  if (texte.size() > INT_MAX) return std::nullopt;
  const int taille = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texte.data(), static_cast<int>(texte.size()),
                                           nullptr, 0, nullptr, nullptr);
  // The input is not empty here, so zero can only mean failure, such as a lone surrogate.
  if (taille <= 0) return std::nullopt;
  std::string etroit(static_cast<std::size_t>(taille), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texte.data(), static_cast<int>(texte.size()), etroit.data(),
                        taille, nullptr, nullptr);
  return etroit;
}

}  // namespace korvex
