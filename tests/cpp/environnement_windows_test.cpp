// Where a Windows user's files and data go, from the environment alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "environnement.hpp"

namespace korvex {
namespace {

// Each row is a whole environment. A relative or non-UTF-8 profile falls through to LOCALAPPDATA,
// which is used as it stands, without "Documents".
TEST(DossierBaseWindows, DocumentsDuProfilPuisDonneesLocalesPuisTemporaire) {
  // Taken from an empty environment, since the folder depends on the machine. The last two rows
  // then check only that the fallback is this same folder.
  const auto temporaire = dossier_temporaire(EnvironnementFixe({}));
  const struct {
    const char* nom;
    std::map<std::string, std::string> variables;
    // A path built from wide text: the bytes C3 A9 given in the variable must come out as the
    // single character U+00E9.
    std::filesystem::path attendu;
  } cas[] = {
      {"profil d'abord", {{"USERPROFILE", "C:\\Users\\Awa"}, {"LOCALAPPDATA", "C:\\L"}}, L"C:\\Users\\Awa\\Documents"},
      {"profil accentué", {{"USERPROFILE", "C:\\Users\\S\xC3\xA9n\xC3\xA9"}}, L"C:\\Users\\S\u00e9n\u00e9\\Documents"},
      {"sans profil", {{"LOCALAPPDATA", "C:\\L"}}, L"C:\\L"},
      {"profil relatif", {{"USERPROFILE", "Users"}, {"LOCALAPPDATA", "C:\\L"}}, L"C:\\L"},
      {"profil non UTF-8", {{"USERPROFILE", "C:\\\xFF"}, {"LOCALAPPDATA", "C:\\L"}}, L"C:\\L"},
      // The Linux folders mean nothing here.
      {"maison seule", {{"HOME", "C:\\h"}, {"XDG_DATA_HOME", "C:\\x"}}, temporaire},
      {"rien", {}, temporaire},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(dossier_base_documents(EnvironnementFixe(c.variables)), c.attendu);
  }
  EXPECT_TRUE(temporaire.is_absolute());
}

// The second call has no LOCALAPPDATA and must give nothing, even with both Unix variables set.
TEST(DonneesLocalesWindows, LocalAppDataSeulement) {
  EXPECT_EQ(dossier_donnees_locales(EnvironnementFixe({{"LOCALAPPDATA", "C:\\L"}, {"HOME", "C:\\h"}})),
            std::filesystem::path(L"C:\\L"));
  EXPECT_FALSE(dossier_donnees_locales(EnvironnementFixe({{"HOME", "C:\\h"}, {"XDG_DATA_HOME", "C:\\x"}})));
}

// Wine gives the program its own profile folders, whatever the Unix environment says.
TEST(EnvironnementSystemeWindows, LitLesVariablesEnUtf8) {
  // Set through the wide call, so the text in the environment is UTF-16 and lire has to convert
  // it: U+00E7 becomes C3 A7.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"KORVEX_ESSAI", L"Re\u00e7u S\u00e9n\u00e9"));
  EXPECT_EQ(EnvironnementSysteme().lire("KORVEX_ESSAI"), "Re\xC3\xA7u S\xC3\xA9n\xC3\xA9");
  // An unset variable gives no value, not an empty text.
  EXPECT_FALSE(EnvironnementSysteme().lire("KORVEX_ABSENTE"));
  ASSERT_TRUE(EnvironnementSysteme().lire("LOCALAPPDATA"));
}

}  // namespace
}  // namespace korvex
