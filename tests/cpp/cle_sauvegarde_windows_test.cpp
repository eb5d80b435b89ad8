// On Windows the key rests sealed by DPAPI: the file never holds it in clear. (Whether a
// tampered seal is refused is DPAPI's own check, which Wine's copy does not make.)
#include <gtest/gtest.h>

#include <fstream>

#include "commandes_sauvegardes.hpp"
#include "dossier_temporaire.hpp"

namespace korvex {
namespace {

TEST(CleSauvegardeWindows, LaCleEstScelleeSurLeDisqueEtRendueEnClair) {
  essais::DossierTemporaire donnees;
  const std::string cle = R"({"cle":"c2VjcmV0LWRlLXRlc3Q=","iterations":600000})";
  ASSERT_TRUE(enregistrer_cle_sauvegarde(donnees.chemin(), cle));
  std::ifstream flux(chemin_cle_sauvegarde(donnees.chemin()), std::ios::binary);
  const std::string disque{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  EXPECT_EQ(disque.find("c2VjcmV0LWRlLXRlc3Q="), std::string::npos);
  EXPECT_GT(disque.size(), cle.size());
  auto lue = lire_cle_sauvegarde(donnees.chemin());
  ASSERT_TRUE(lue.ok()) << lue.erreur();
  EXPECT_EQ(lue.valeur(), cle);
}

}  // namespace
}  // namespace korvex
