/*
 * Decodes base64 in one pass, pushing six bits per character into an accumulator and taking a byte
 * out whenever eight are ready; the first invalid character ends the call with an error.
 */
#include "base64.hpp"

#include <cstdint>

namespace korvex {

namespace {

int valeur_base64(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool blanc_ascii(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

Resultat<std::string> lire_base64(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size() / 4 * 3 + 2);
  std::uint32_t accumulateur = 0;
  int bits = 0;
  for (const char c : texte) {
    if (c == '=') break;
    if (blanc_ascii(c)) continue;
    const int valeur = valeur_base64(c);
    if (valeur < 0) return Erreur{std::string(ERREUR_BASE64)};
    // Bits already used may shift out of the top, as at most 12 are still unread here. For "TWE=",
    // T and W give 12 bits: 'M' leaves and 4 stay; E makes 10: 'a' leaves and 2 are dropped.
    accumulateur = (accumulateur << 6) | static_cast<std::uint32_t>(valeur);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets.push_back(static_cast<char>((accumulateur >> bits) & 0xFF));
    }
  }
  // Leftover bits (fewer than 8) belong to no whole byte and are dropped.
  return octets;
}

}  // namespace korvex
