// The one UTF-8 reader of the host: name cleaning, environment checks and the sharing
// server's text rules all read characters through it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

struct CaractereUtf8 {
  // Bytes taken: the whole character when valid, else its maximal invalid subpart (at least 1).
  std::size_t longueur = 0;
  bool valide = false;
};

// The character starting at `position` (< texte.size()). Overlong forms, surrogates and values
// past U+10FFFF are invalid.
CaractereUtf8 lire_caractere_utf8(std::string_view texte, std::size_t position);

bool est_utf8_valide(std::string_view texte);

// Replaces every maximal invalid subpart by U+FFFD, as browsers decode.
std::string reparer_utf8(std::string_view octets);

}  // namespace korvex
