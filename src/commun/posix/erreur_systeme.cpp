#include "erreur_systeme.hpp"

#include <cerrno>
#include <cstring>

namespace korvex {
namespace {

// strerror() shares one buffer between threads; strerror_r() comes in two flavours.
[[maybe_unused]] const char* texte_de(int resultat, const char* tampon) { return resultat == 0 ? tampon : nullptr; }
[[maybe_unused]] const char* texte_de(const char* resultat, const char*) { return resultat; }

}  // namespace

int derniere_erreur_systeme() { return errno; }

std::string texte_erreur_systeme(int code) {
  char tampon[256] = {};
  const char* texte = texte_de(::strerror_r(code, tampon, sizeof tampon), tampon);
  if (texte == nullptr || *texte == '\0') return "erreur " + std::to_string(code);
  return texte;
}

}  // namespace korvex
