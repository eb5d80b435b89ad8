/*
 * Fills the whole span from getrandom, looping because a call may return fewer bytes than asked or
 * be interrupted by a signal.
 */
#include "alea.hpp"

#include <sys/random.h>

#include <cerrno>
#include <fstream>

#include "erreur_systeme.hpp"

namespace korvex {

Resultat<Rien> remplir_aleatoire(std::span<unsigned char> octets) {
  std::size_t lus = 0;
  while (lus < octets.size()) {
    const auto n = ::getrandom(octets.data() + lus, octets.size() - lus, 0);
    if (n >= 0) {
      lus += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    // Without getrandom the kernel's device gives the same bytes.
    std::ifstream aleatoire("/dev/urandom", std::ios::binary);
    // The fallback refills from the start of the span, so bytes already obtained are simply
    // overwritten.
    if (!aleatoire.read(reinterpret_cast<char*>(octets.data()), static_cast<std::streamsize>(octets.size())))
      return Erreur{"source aléatoire indisponible"};
    return Rien{};
  }
  return Rien{};
}

}  // namespace korvex
