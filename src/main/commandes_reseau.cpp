/*
 * Registers a command without arguments that queries the connected networks on each call, reduces
 * their categories to one and answers its text.
 */
#include "commandes_reseau.hpp"

#include <string>

#include "reseau.hpp"

namespace korvex {

void ajouter_commandes_reseau(TableCommandes& table) {
  table.ajouter({"categorie_reseau", {}, [](const nlohmann::json&) -> Resultat<nlohmann::json> {
                   const auto categories = categories_reseaux_connectes();
                   return nlohmann::json(std::string(texte_categorie(categorie_des_reseaux(categories))));
                 }});
}

}  // namespace korvex
