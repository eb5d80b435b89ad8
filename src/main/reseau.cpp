/*
 * Reduces the connected networks' numbers to one category by testing for each known value in order
 * of preference, then gives that category its word. For example {0, 1} gives Privee, and {7} or an
 * empty list gives Inconnue.
 */
#include "reseau.hpp"

#include <algorithm>

namespace korvex {

CategorieReseau categorie_des_reseaux(std::span<const int> categories) {
  const auto present = [&](int valeur) {
    return std::find(categories.begin(), categories.end(), valeur) != categories.end();
  };
  if (present(RESEAU_PRIVE)) return CategorieReseau::Privee;
  if (present(RESEAU_DOMAINE)) return CategorieReseau::Domaine;
  if (present(RESEAU_PUBLIC)) return CategorieReseau::Publique;
  return CategorieReseau::Inconnue;
}

std::string_view texte_categorie(CategorieReseau categorie) {
  switch (categorie) {
    case CategorieReseau::Privee:
      return "privee";
    case CategorieReseau::Publique:
      return "publique";
    case CategorieReseau::Domaine:
      return "domaine";
    case CategorieReseau::Inconnue:
      return "inconnue";
  }
  // Reached only by a value outside the enumerators.
  return "inconnue";
}

}  // namespace korvex
