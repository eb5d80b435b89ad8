// Linux has no network category: the sharing server's port is open to every network the
// machine's own firewall allows.
#include "reseau.hpp"

namespace korvex {

std::vector<int> categories_reseaux_connectes() { return {}; }

}  // namespace korvex
