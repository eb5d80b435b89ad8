// Linux packages are replaced by the package manager, which needs no mark of a running program.
#include "instance.hpp"

namespace korvex {

void marquer_programme_ouvert() {}

}  // namespace korvex
