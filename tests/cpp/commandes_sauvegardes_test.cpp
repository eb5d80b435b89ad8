// The automatic backups' commands through the dispatcher, as the page calls them: the key kept
// and given back, files written only into the host's folder, read back, listed and removed.
#include "commandes_sauvegardes.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "chemins.hpp"
#include "dossier_temporaire.hpp"
#include "fichiers.hpp"

namespace korvex {
namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string rather than an error, so a missing file shows
// up as a failed comparison with the expected content.
std::string lire(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Each test gets its own temporary folder, environment and command table. Members are built in
// declaration order: base_ must stay first because the environment and both paths are derived from
// it, and the constructor body registers the commands once all of them exist. Destruction runs in
// reverse, so the table goes before the environment its commands were given, and the folder is
// removed last.
class CommandesSauvegardes : public ::testing::Test {
 protected:
  CommandesSauvegardes() { ajouter_commandes_sauvegardes(dispatcher_.table(), environnement_, donnees_); }

  Resultat<json> appeler(const std::string& nom, const json& arguments = json::object()) {
    return dispatcher_.executer(nom, arguments);
  }

  essais::DossierTemporaire base_;
  // USERPROFILE points into the temporary folder, so the Documents folder the commands find lies
  // there and not in the real user's profile.
  EnvironnementFixe environnement_{{{"USERPROFILE", base_.texte()}}};
  // The fixture only names this folder and does not create it.
  std::filesystem::path donnees_ = base_.chemin() / "donnees";
  std::filesystem::path dossier_ = base_.chemin() / "Documents" / "KORVEX Siphonix" / "Sauvegardes";
  DispatcherTable dispatcher_;
};

TEST_F(CommandesSauvegardes, LaCleEstGardeePuisRendueEtOubliee) {
  // Having no key yet is a success with a null value, not an error; the same holds again after the
  // key is forgotten.
  auto absente = appeler("lire_cle_sauvegarde");
  ASSERT_TRUE(absente.ok()) << absente.erreur();
  EXPECT_TRUE(absente.valeur().is_null());

  const std::string cle = R"({"cle":"AAEC","iterations":600000,"sel":[1,2,3]})";
  ASSERT_TRUE(appeler("enregistrer_cle_sauvegarde", {{"cle", cle}}).ok());
  auto lue = appeler("lire_cle_sauvegarde");
  ASSERT_TRUE(lue.ok()) << lue.erreur();
  // The key comes back as one JSON string, character for character, and not as the object its text
  // describes.
  EXPECT_EQ(lue.valeur(), json(cle));
  EXPECT_TRUE(std::filesystem::exists(chemin_cle_sauvegarde(donnees_)));

  ASSERT_TRUE(appeler("oublier_cle_sauvegarde").ok());
  EXPECT_FALSE(std::filesystem::exists(chemin_cle_sauvegarde(donnees_)));
  EXPECT_TRUE(appeler("lire_cle_sauvegarde").valeur().is_null());
}

TEST_F(CommandesSauvegardes, UneCleVideTropLongueOuSansDossierDeDonneesEstRefusee) {
  EXPECT_FALSE(appeler("enregistrer_cle_sauvegarde", {{"cle", ""}}).ok());
  // One character past the limit, the shortest length that must be refused.
  EXPECT_FALSE(appeler("enregistrer_cle_sauvegarde", {{"cle", std::string(TAILLE_MAX_CLE + 1, 'a')}}).ok());
  // A number is refused rather than turned into the text "12".
  EXPECT_FALSE(appeler("enregistrer_cle_sauvegarde", {{"cle", 12}}).ok());
  DispatcherTable sans_donnees;
  // Registration accepts a missing data folder; the error appears only when a command that needs
  // it is called.
  ajouter_commandes_sauvegardes(sans_donnees.table(), environnement_, std::nullopt);
  auto refus = sans_donnees.executer("lire_cle_sauvegarde", json::object());
  ASSERT_FALSE(refus.ok());
  EXPECT_EQ(refus.erreur(), "Dossier de données introuvable");
}

TEST_F(CommandesSauvegardes, UneSauvegardeEstEcriteDansLeDossierFixeLueListeeEtSupprimee) {
  auto ecrite = appeler("ecrire_sauvegarde_auto",
                        {{"nomFichier", "spx-sauvegarde-1-4.korvex.json"}, {"contenuBase64", "eyJhIjoxfQ=="}});
  ASSERT_TRUE(ecrite.ok()) << ecrite.erreur();
  const auto chemin = dossier_ / "spx-sauvegarde-1-4.korvex.json";
  EXPECT_EQ(ecrite.valeur().at("chemin"), json(texte_chemin(chemin)));
  // The size counts decoded bytes: 12 base64 characters with two "=" give 9 - 2 = 7, the length of
  // {"a":1}.
  EXPECT_EQ(ecrite.valeur().at("taille"), json(7));
  EXPECT_EQ(lire(chemin), R"({"a":1})");

  // Neither a temporary file left by a cut nor another kind of file is listed.
  ASSERT_TRUE(remplacer_fichier(dossier_ / ".spx-sauvegarde-2.korvex.json.12-0-9.tmp", "x", Lecture::Tous));
  // Both files are written directly, past the command and its name rules, so that the listing
  // alone has to leave them out.
  ASSERT_TRUE(remplacer_fichier(dossier_ / "notes.txt", "x", Lecture::Tous));
  auto liste = appeler("lister_sauvegardes_auto");
  ASSERT_TRUE(liste.ok()) << liste.erreur();
  EXPECT_EQ(liste.valeur(), json::parse(R"([{"nom":"spx-sauvegarde-1-4.korvex.json","taille":7}])"));

  auto lue = appeler("lire_sauvegarde_auto", {{"nomFichier", "spx-sauvegarde-1-4.korvex.json"}});
  ASSERT_TRUE(lue.ok()) << lue.erreur();
  EXPECT_EQ(lue.valeur(), json(R"({"a":1})"));

  ASSERT_TRUE(appeler("supprimer_sauvegarde_auto", {{"nomFichier", "spx-sauvegarde-1-4.korvex.json"}}).ok());
  EXPECT_FALSE(std::filesystem::exists(chemin));
  // An empty folder lists as [], not as null or an error.
  EXPECT_EQ(appeler("lister_sauvegardes_auto").valeur(), json::array());
}

TEST_F(CommandesSauvegardes, UnNomQuiSortDuDossierNeDesigneJamaisUnAutreFichier) {
  std::filesystem::create_directories(base_.chemin() / "Documents" / "KORVEX Siphonix");
  // The target one level above the backup folder has a valid ending, so its refusal can come only
  // from the path in front of the name.
  essais::ecrire_fichier(base_.chemin() / "Documents" / "KORVEX Siphonix" / "secret.korvex.json", "secret");
  // This file must exist: otherwise "a.korvex.json/" and "C:a.korvex.json" could fail merely
  // because nothing is there to read or remove.
  ASSERT_TRUE(appeler("ecrire_sauvegarde_auto", {{"nomFichier", "a.korvex.json"}, {"contenuBase64", "QUJD"}}).ok());
  for (const char* nom : {"../secret.korvex.json", "..\\secret.korvex.json", "/etc/passwd", "a.korvex.json/",
                          "notes.txt", "C:a.korvex.json"}) {
    SCOPED_TRACE(nom);
    EXPECT_FALSE(appeler("lire_sauvegarde_auto", {{"nomFichier", nom}}).ok());
    EXPECT_FALSE(appeler("supprimer_sauvegarde_auto", {{"nomFichier", nom}}).ok());
  }
  // Writing cleans the name as any saved file's name ("/" becomes "_", leading dots go): it lands in the folder.
  ASSERT_TRUE(
      appeler("ecrire_sauvegarde_auto", {{"nomFichier", "../evil.korvex.json"}, {"contenuBase64", "QUJD"}}).ok());
  EXPECT_EQ(lire(base_.chemin() / "Documents" / "KORVEX Siphonix" / "secret.korvex.json"), "secret");
  // "../evil.korvex.json" first becomes ".._evil.korvex.json", then loses its leading dots and
  // ends as "_evil.korvex.json".
  EXPECT_EQ(lire(dossier_ / "_evil.korvex.json"), "ABC");
}

TEST_F(CommandesSauvegardes, UnDossierImpossibleACreerEstDitEtRienNEstEcrit) {
  // A file where the folder should be: the folder cannot be made, as on a removed drive.
  std::filesystem::create_directories(base_.chemin() / "Documents");
  // The plain file takes the place of the parent of Sauvegardes, so creation fails partway down
  // the path.
  essais::ecrire_fichier(base_.chemin() / "Documents" / "KORVEX Siphonix", "pas un dossier");
  auto echec = appeler("ecrire_sauvegarde_auto", {{"nomFichier", "a.korvex.json"}, {"contenuBase64", "QUJD"}});
  ASSERT_FALSE(echec.ok());
  EXPECT_TRUE(echec.erreur().starts_with("Création dossier impossible : ")) << echec.erreur();
  // The folder is still impossible to make, yet the error is about base64: the content is decoded
  // before the folder is tried.
  auto invalide = appeler("ecrire_sauvegarde_auto", {{"nomFichier", "a.korvex.json"}, {"contenuBase64", "Q-JD"}});
  ASSERT_FALSE(invalide.ok());
  EXPECT_EQ(invalide.erreur(), "Caractère base64 invalide");
}

}  // namespace
}  // namespace korvex
