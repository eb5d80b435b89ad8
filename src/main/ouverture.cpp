/*
 * Joins an argument vector into one line, quoting where needed: `start`, an empty argument and `a
 * b` give `start "" "a b"`.
 */
#include "ouverture.hpp"

#include <algorithm>

namespace korvex {

std::string ligne_commande(const std::vector<std::string>& arguments) {
  std::string ligne;
  for (const auto& argument : arguments) {
    // all_of is true on empty text, hence the separate test.
    const bool simple = !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == ':' ||
             c == '.' || c == '_' || c == '-';
    });
    if (!ligne.empty()) ligne += ' ';
    ligne += simple ? argument : '"' + argument + '"';
  }
  return ligne;
}

}  // namespace korvex
