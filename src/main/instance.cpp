/*
 * Derives the mark's name: an identifier `abc` would give `abc-ouvert`.
 */
#include "instance.hpp"

#include "produit_config.hpp"

namespace korvex {

std::string nom_marque_programme_ouvert() { return std::string(produit::identifiant) + "-ouvert"; }

}  // namespace korvex
