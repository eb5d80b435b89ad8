/*
 * Accepts an address only when it starts with a listed prefix and holds no space or control byte.
 */
#include "liens.hpp"

#include <algorithm>
#include <array>

#include "produit_config.hpp"

namespace korvex {

bool adresse_autorisee(std::string_view adresse) {
  // The closing slash ends the host name; without it, a longer host beginning with the same text
  // would match.
  static const std::string pages_officielles = "https://" + std::string(produit::hote_web_usuel) + "/";
  static const std::array<std::string_view, 2> prefixes{"https://wa.me/", pages_officielles};
  const bool prefixe_connu = std::any_of(prefixes.begin(), prefixes.end(),
                                         [&](std::string_view prefixe) { return adresse.starts_with(prefixe); });
  const bool caracteres_sains = std::none_of(adresse.begin(), adresse.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be refused as
    // controls.
    const auto octet = static_cast<unsigned char>(c);
    return octet <= 0x20 || octet == 0x7F;
  });
  return prefixe_connu && caracteres_sains;
}

}  // namespace korvex
