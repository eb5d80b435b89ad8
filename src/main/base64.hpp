// The lenient base64 reading of saved files' contents.
#pragma once
#include <string>
#include <string_view>

#include "resultat.hpp"

namespace korvex {

inline constexpr std::string_view ERREUR_BASE64 = "Caractère base64 invalide";

// Standard alphabet; ASCII white space ignored anywhere; stops at the first "=" and ignores
// the rest; an incomplete last group gives only its whole bytes; any other character fails.
Resultat<std::string> lire_base64(std::string_view texte);

}  // namespace korvex
