/*
 * Registers the file, network, backup and Wi-Fi commands on one table; handlers keep references
 * taken from services, so the objects behind it must outlive the table.
 */
#include "commandes_hote.hpp"

#include "commandes_fichiers.hpp"
#include "commandes_reseau.hpp"
#include "commandes_sauvegardes.hpp"
#include "commandes_wifi.hpp"

namespace korvex {

void ajouter_commandes_hote(TableCommandes& table, const ServicesCommandes& services) {
  ajouter_commandes_fichiers(table, services.environnement, services.ouvreur);
  ajouter_commandes_reseau(table);
  ajouter_commandes_sauvegardes(table, services.environnement, services.donnees_partage);
  ajouter_commandes_wifi(table, services.horloge, services.donnees_partage, pages_application(), services.evenements);
}

}  // namespace korvex
