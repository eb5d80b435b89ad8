#include "commandes_hote.hpp"

#include "commandes_fichiers.hpp"

namespace korvex {

void ajouter_commandes_hote(TableCommandes& table, const ServicesCommandes& services) {
  ajouter_commandes_fichiers(table, services.environnement, services.ouvreur);
}

}  // namespace korvex
