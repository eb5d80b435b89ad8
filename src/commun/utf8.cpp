/*
 * Decodes UTF-8 one character at a time. The first byte fixes how many continuation bytes must
 * follow and narrows the range of the second. Validation and repair both advance by the length
 * returned, which is at least 1, so their loops end even on bad input.
 */
#include "utf8.hpp"

namespace korvex {

CaractereUtf8 lire_caractere_utf8(std::string_view texte, std::size_t position) {
  const auto premier = static_cast<unsigned char>(texte[position]);
  if (premier < 0x80) return {1, true};
  std::size_t suite = 0;
  unsigned char bas = 0x80, haut = 0xBF;  // allowed range of the second byte
  if (premier >= 0xC2 && premier <= 0xDF) {
    suite = 1;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    suite = 2;
    if (premier == 0xE0) bas = 0xA0;   // overlong
    if (premier == 0xED) haut = 0x9F;  // surrogates
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    suite = 3;
    if (premier == 0xF0) bas = 0x90;   // overlong
    if (premier == 0xF4) haut = 0x8F;  // past U+10FFFF
  } else {
    // A stray continuation byte, C0, C1 or anything above F4 cannot start a character.
    return {1, false};
  }
  std::size_t i = position + 1;
  for (std::size_t k = 0; k < suite; ++k, ++i) {
    if (i >= texte.size()) return {i - position, false};
    const auto octet = static_cast<unsigned char>(texte[i]);
    // The offending byte is not counted, since it may start the next character: E2 82 41 gives
    // length 2, invalid, then 41 is read as "A".
    if (octet < bas || octet > haut) return {i - position, false};
    bas = 0x80;
    haut = 0xBF;
  }
  return {i - position, true};
}

bool est_utf8_valide(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size();) {
    const auto caractere = lire_caractere_utf8(texte, i);
    if (!caractere.valide) return false;
    i += caractere.longueur;
  }
  return true;
}

std::string reparer_utf8(std::string_view octets) {
  static constexpr std::string_view remplacement = "\xEF\xBF\xBD";
  std::string sortie;
  sortie.reserve(octets.size());
  for (std::size_t i = 0; i < octets.size();) {
    const auto caractere = lire_caractere_utf8(octets, i);
    if (caractere.valide)
      sortie.append(octets.substr(i, caractere.longueur));
    else
      sortie += remplacement;
    i += caractere.longueur;
  }
  return sortie;
}

}  // namespace korvex
