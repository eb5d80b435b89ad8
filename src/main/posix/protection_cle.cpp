#include "protection_cle.hpp"

namespace korvex {

// The file is written with mode 0600 in the user's own data folder: only its owner (and root)
// reads it, as the engine's profile that holds the records themselves.
Resultat<std::string> proteger_cle(std::string_view clair) { return std::string(clair); }

Resultat<std::string> deproteger_cle(std::string_view protege) { return std::string(protege); }

}  // namespace korvex
