/*
 * Checks UTF-8 one character at a time: the lead byte fixes the length and the range of the second
 * byte, and the validity test advances by each length until the end or the first 0.
 */
#include "utf8.hpp"

namespace korvex {

std::size_t longueur_caractere_utf8(std::string_view texte, std::size_t position) {
  const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(texte[position + i]); };
  // The position must be below the size, or this subtraction wraps around.
  const std::size_t reste = texte.size() - position;
  const unsigned char premier = octet(0);
  if (premier < 0x80) return 1;
  std::size_t longueur = 0;
  unsigned char bas = 0x80, haut = 0xBF;  // allowed range of the second byte
  if (premier >= 0xC2 && premier <= 0xDF) {
    longueur = 2;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    longueur = 3;
    if (premier == 0xE0) bas = 0xA0;   // overlong
    if (premier == 0xED) haut = 0x9F;  // surrogates
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    longueur = 4;
    if (premier == 0xF0) bas = 0x90;   // overlong
    if (premier == 0xF4) haut = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Tested before any following byte is read: E2 82 at the end needs 3 bytes, has 2, and gives 0.
  if (reste < longueur) return 0;
  if (octet(1) < bas || octet(1) > haut) return 0;
  for (std::size_t i = 2; i < longueur; ++i) {
    if (octet(i) < 0x80 || octet(i) > 0xBF) return 0;
  }
  return longueur;
}

bool est_utf8_valide(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size();) {
    const std::size_t longueur = longueur_caractere_utf8(texte, i);
    if (longueur == 0) return false;
    i += longueur;
  }
  return true;
}

}  // namespace korvex
