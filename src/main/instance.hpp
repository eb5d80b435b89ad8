// The mark of a running program, which the installer reads so it never replaces or removes the
// files of a program still open.
#pragma once
#include <string>

namespace korvex {

// The mark's name, the same for the installer: the product's identifier + "-ouvert".
std::string nom_marque_programme_ouvert();

// Sets the mark for as long as the process lives; the system takes it away at exit, a crash
// included.
void marquer_programme_ouvert();

}  // namespace korvex
