// The connected networks' categories as the page reads them: one answer, private first.
#include "reseau.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandes_reseau.hpp"
#include "table_commandes.hpp"

namespace korvex {
namespace {

TEST(CategorieReseau, UneReponsePourTousLesReseauxConnectes) {
  struct Cas {
    std::vector<int> categories;
    std::string_view attendu;
  };
  const Cas cas[] = {
      {{}, "inconnue"},
      {{RESEAU_PRIVE}, "privee"},
      {{RESEAU_PUBLIC}, "publique"},
      {{RESEAU_DOMAINE}, "domaine"},
      // A virtual machine's or a VPN's adapter beside the shop's Wi-Fi.
      {{RESEAU_PUBLIC, RESEAU_PRIVE}, "privee"},
      {{RESEAU_PUBLIC, RESEAU_PUBLIC}, "publique"},
      {{RESEAU_PUBLIC, RESEAU_DOMAINE}, "domaine"},
      {{RESEAU_DOMAINE, RESEAU_PRIVE}, "privee"},
      // Values the system may add later are not understood.
      {{7}, "inconnue"},
      {{-1, RESEAU_PUBLIC}, "publique"},
  };
  for (const auto& [categories, attendu] : cas) {
    SCOPED_TRACE(testing::PrintToString(categories));
    EXPECT_EQ(texte_categorie(categorie_des_reseaux(categories)), attendu);
  }
}

TEST(CategorieReseau, LaCommandeRepondUneDesQuatreCategories) {
  DispatcherTable dispatcher;
  ajouter_commandes_reseau(dispatcher.table());
  for (const auto& arguments : {nlohmann::json(), nlohmann::json::object()}) {
    auto reponse = dispatcher.executer("categorie_reseau", arguments);
    ASSERT_TRUE(reponse.ok()) << reponse.erreur();
    ASSERT_TRUE(reponse.valeur().is_string());
    const auto texte = reponse.valeur().get<std::string>();
    EXPECT_TRUE(texte == "privee" || texte == "publique" || texte == "domaine" || texte == "inconnue") << texte;
  }
  EXPECT_FALSE(dispatcher.executer("categorie_reseau", nlohmann::json::array()).ok());
}

}  // namespace
}  // namespace korvex
