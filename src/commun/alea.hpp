// Bytes from the system's cryptographic random source, for session tokens.
#pragma once
#include <span>

#include "resultat.hpp"

namespace korvex {

Resultat<Rien> remplir_aleatoire(std::span<unsigned char> octets);

}  // namespace korvex
