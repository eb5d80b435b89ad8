// The network command: what the system says of the network the phones join.
#pragma once
#include "table_commandes.hpp"

namespace korvex {

// Adds `categorie_reseau`: "privee", "publique", "domaine" or "inconnue".
void ajouter_commandes_reseau(TableCommandes& table);

}  // namespace korvex
