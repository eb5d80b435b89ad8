// Saving a file and opening an address, with a recording opener and a fixed environment.
#include "commandes_fichiers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier_temporaire.hpp"
#include "enregistrement_essai.hpp"
#include "liens.hpp"

namespace korvex {
namespace {

using essais::contenu_dossier;
using essais::DossierTemporaire;
using essais::lire_fichier;

// Each "é" becomes one "_" although it takes two bytes in UTF-8, so the name is cleaned by
// character; the space stays. The opener must receive the cleaned path that the command returns,
// not the name that was asked for.
TEST_F(Enregistrement, EcritPuisOuvreLeFichier) {
  OuvreurEnregistreur ouvreur;
  auto chemin = enregistrer_fichier_local({"KORVEX Siphonix", "devis été.pdf", "JVBERi0=", Ouverture::Apres},
                                          environnement_, ouvreur);
  ASSERT_TRUE(chemin.ok()) << chemin.erreur();
  const auto attendu = documents_ / "KORVEX Siphonix" / "devis _t_.pdf";
  EXPECT_EQ(chemin.valeur(), attendu.string());
  EXPECT_EQ(lire_fichier(attendu), "%PDF-");
  EXPECT_EQ(ouvreur.cibles, std::vector<std::string>{attendu.string()});
}

// The second content is shorter on purpose: 8 bytes ("ABCDEFGH"), then 2 ("xy"). Writing over the
// old file without cutting it would leave "xyCDEFGH". The empty folder name also shows the
// default, "KORVEX".
TEST_F(Enregistrement, RemplaceUnFichierDeMemeNomEntierement) {
  OuvreurEnregistreur ouvreur;
  ASSERT_TRUE(enregistrer_fichier_local({"", "a.csv", "QUJDREVGR0g=", Ouverture::Non}, environnement_, ouvreur));
  auto chemin = enregistrer_fichier_local({"", "a.csv", "eHk=", Ouverture::Non}, environnement_, ouvreur);
  ASSERT_TRUE(chemin.ok());
  EXPECT_EQ(lire_fichier(documents_ / "KORVEX" / "a.csv"), "xy");
  EXPECT_TRUE(ouvreur.cibles.empty());
}

// The file is already saved when the opener fails, so the command still returns its path. The
// single recorded target shows that the opening was tried.
TEST_F(Enregistrement, UnEchecDOuvertureResteSilencieux) {
  OuvreurEnregistreur ouvreur("No such file or directory");
  auto chemin = enregistrer_fichier_local({"K", "a.pdf", "QUJD", Ouverture::Apres}, environnement_, ouvreur);
  ASSERT_TRUE(chemin.ok());
  EXPECT_EQ(lire_fichier(chemin.valeur()), "ABC");
  EXPECT_EQ(ouvreur.cibles.size(), 1u);
}

// "_" belongs to the URL-safe base64 alphabet, which the decoder refuses. The base folder stays
// empty, without even Documents in it, so the content must be decoded before any folder is made.
TEST_F(Enregistrement, ContenuInvalideNeCreeRien) {
  OuvreurEnregistreur ouvreur;
  auto chemin = enregistrer_fichier_local({"K", "a.pdf", "QU_D", Ouverture::Apres}, environnement_, ouvreur);
  ASSERT_FALSE(chemin.ok());
  EXPECT_EQ(chemin.erreur(), "Caractère base64 invalide");
  EXPECT_TRUE(contenu_dossier(base_.chemin()).empty());
  EXPECT_TRUE(ouvreur.cibles.empty());
}

TEST_F(Enregistrement, DitCeQuiAEchoue) {
  OuvreurEnregistreur ouvreur;
  // A file where the Documents folder should be.
  essais::ecrire_fichier(documents_, "");
  // The two halves tell the failing steps apart by the prefix of the message: first the folder,
  // then the file.
  auto sans_dossier = enregistrer_fichier_local({"K", "a.pdf", "QUJD", Ouverture::Apres}, environnement_, ouvreur);
  ASSERT_FALSE(sans_dossier.ok());
  EXPECT_EQ(sans_dossier.erreur().rfind("Création dossier impossible : ", 0), 0u) << sans_dossier.erreur();
  // The prefix alone would pass the check above; the greater length requires the system's reason
  // after it.
  EXPECT_GT(sans_dossier.erreur().size(), std::string("Création dossier impossible : ").size());

  // The plain file must go first, or create_directories could not make a folder of the same name
  // and would throw.
  std::filesystem::remove(documents_);
  // A folder where the file should be.
  std::filesystem::create_directories(documents_ / "K" / "a.pdf");
  auto sans_fichier = enregistrer_fichier_local({"K", "a.pdf", "QUJD", Ouverture::Apres}, environnement_, ouvreur);
  ASSERT_FALSE(sans_fichier.ok());
  // The system's own words follow: "Is a directory" on Linux, "Access denied" on Windows.
  EXPECT_EQ(sans_fichier.erreur().rfind("Écriture fichier impossible : ", 0), 0u) << sans_fichier.erreur();
  EXPECT_GT(sans_fichier.erreur().size(), std::string("Écriture fichier impossible : ").size());
  EXPECT_TRUE(ouvreur.cibles.empty());
}

TEST(OuvertureAdresse, OuvreLesAdressesPermisesSeulement) {
  OuvreurEnregistreur ouvreur;
  EXPECT_TRUE(ouvrir_url_externe("https://wa.me/242?text=Bonjour", ouvreur).ok());
  // One difference per address: the scheme in capitals, http in place of https, and a host that is
  // not permitted. The scheme is therefore compared with its case.
  for (const char* refusee : {"HTTPS://wa.me/242", "http://wa.me/242", "https://evil.example/"}) {
    auto resultat = ouvrir_url_externe(refusee, ouvreur);
    ASSERT_FALSE(resultat.ok());
    EXPECT_EQ(resultat.erreur(), REFUS_ADRESSE);
  }
  // A single recorded target proves that the refused addresses never reached the opener.
  EXPECT_EQ(ouvreur.cibles, std::vector<std::string>{"https://wa.me/242?text=Bonjour"});
}

// Unlike a save, where the file exists whatever the opener does, opening is the whole task here,
// so the failure is returned with the opener's reason.
TEST(OuvertureAdresse, RapporteUnDemarrageImpossible) {
  OuvreurEnregistreur ouvreur("Permission denied");
  auto resultat = ouvrir_url_externe("https://www.korvex.example/aide", ouvreur);
  ASSERT_FALSE(resultat.ok());
  EXPECT_EQ(resultat.erreur(), "Ouverture externe impossible : Permission denied");
}

}  // namespace
}  // namespace korvex
