/*
 * Fills the span in one call to the system's preferred generator, which needs no algorithm handle.
 */
#include "alea.hpp"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <climits>

namespace korvex {

Resultat<Rien> remplir_aleatoire(std::span<unsigned char> octets) {
  // The size is narrowed to ULONG below; a larger one would be truncated.
  if (octets.size() > ULONG_MAX) return Erreur{"source aléatoire indisponible"};
  const NTSTATUS statut =
      ::BCryptGenRandom(nullptr, octets.data(), static_cast<ULONG>(octets.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (statut < 0) return Erreur{"source aléatoire indisponible"};
  return Rien{};
}

}  // namespace korvex
