// UTF-8 reading shared by name cleaning and environment checks.
#pragma once
#include <cstddef>
#include <string_view>

namespace korvex {

// Length in bytes of the well-formed character starting at `position`, or 0 when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t longueur_caractere_utf8(std::string_view texte, std::size_t position);

bool est_utf8_valide(std::string_view texte);

}  // namespace korvex
