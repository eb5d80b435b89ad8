// Replacing a file on Windows: UTF-16 names kept whole, the old content kept on failure, and
// a private file readable by its owner only.
#include <gtest/gtest.h>
#include <windows.h>

#include "dossier_temporaire.hpp"
#include "fichier_prive.hpp"
#include "fichiers.hpp"

namespace korvex {
namespace {

using essais::contenu_dossier;
using essais::lire_fichier;

TEST(RemplacerFichierWindows, GardeLesNomsAccentues) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"Re\u00e7u S\u00e9n\u00e9.pdf";
  ASSERT_TRUE(remplacer_fichier(chemin, "ancien", Lecture::Tous));
  ASSERT_TRUE(remplacer_fichier(chemin, "%PDF-", Lecture::Tous));
  EXPECT_EQ(lire_fichier(chemin), "%PDF-");
  // Only the one file: no temporary file left, the name not mangled by a code page.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dossier.chemin()), {}), 1);
  EXPECT_EQ(std::filesystem::directory_iterator(dossier.chemin())->path().filename().wstring(),
            L"Re\u00e7u S\u00e9n\u00e9.pdf");
}

TEST(RemplacerFichierWindows, UnEchecLaisseLAncienFichier) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"a.csv";
  ASSERT_TRUE(remplacer_fichier(chemin, "ABC", Lecture::Tous));
  // A folder of that name cannot be replaced by a file.
  std::filesystem::create_directory(dossier.chemin() / L"b");
  const auto echec = remplacer_fichier(dossier.chemin() / L"b", "xyz", Lecture::Tous);
  EXPECT_FALSE(echec.ok());
  EXPECT_FALSE(echec.ok() ? true : echec.erreur().empty());
  EXPECT_EQ(lire_fichier(chemin), "ABC");
  EXPECT_EQ(contenu_dossier(dossier.chemin()), (std::vector<std::string>{"a.csv", "b"}));
}

TEST(RemplacerFichierWindows, UnFichierPriveNEstLisibleQueParSonProprietaire) {
  essais::DossierTemporaire dossier;
  ASSERT_TRUE(remplacer_fichier(dossier.chemin() / L"etat.json", "{}", Lecture::Proprietaire));
  EXPECT_TRUE(essais::lisible_par_le_proprietaire_seul(dossier.chemin() / L"etat.json"));
  ASSERT_TRUE(remplacer_fichier(dossier.chemin() / L"doc.pdf", "%PDF-", Lecture::Tous));
  EXPECT_FALSE(essais::lisible_par_le_proprietaire_seul(dossier.chemin() / L"doc.pdf"));
}

}  // namespace
}  // namespace korvex
