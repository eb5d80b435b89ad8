// Where saved files go, from the environment variables alone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "environnement.hpp"

namespace korvex {
namespace {

// Each row is a whole environment, so the expected folder tells which variable won: USERPROFILE,
// LOCALAPPDATA, HOME, XDG_DATA_HOME, TMPDIR, then /tmp. A value that cannot be used is passed over
// rather than reported: "/p\xFF" is not UTF-8, so the answer is "/l". Only USERPROFILE and HOME
// get "Documents" added.
TEST(DossierBase, SuitLOrdreDesVariables) {
  const struct {
    const char* nom;
    std::map<std::string, std::string> variables;
    const char* attendu;
  } cas[] = {
      {"profil d'abord", {{"USERPROFILE", "/p"}, {"LOCALAPPDATA", "/l"}, {"HOME", "/h"}}, "/p/Documents"},
      {"sans profil, données locales", {{"LOCALAPPDATA", "/l"}, {"HOME", "/h"}}, "/l"},
      {"profil non UTF-8", {{"USERPROFILE", "/p\xFF"}, {"LOCALAPPDATA", "/l"}}, "/l"},
      {"profil vide", {{"USERPROFILE", ""}, {"LOCALAPPDATA", "/l"}}, "/l"},
      {"profil relatif", {{"USERPROFILE", "Documents"}, {"LOCALAPPDATA", "/l"}}, "/l"},
      {"données locales non UTF-8", {{"LOCALAPPDATA", "/l\xC3("}, {"HOME", "/h"}}, "/h/Documents"},
      {"maison", {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, "/h/Documents"},
      {"données XDG sans maison", {{"XDG_DATA_HOME", "/x"}, {"TMPDIR", "/t"}}, "/x"},
      {"dossier temporaire", {{"TMPDIR", "/t"}}, "/t"},
      {"dossier temporaire relatif", {{"TMPDIR", "t"}}, "/tmp"},
      {"rien", {}, "/tmp"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(dossier_base_documents(EnvironnementFixe(c.variables)), std::filesystem::path(c.attendu));
  }
}

// Here XDG_DATA_HOME comes before HOME, the reverse of the documents folder, and HOME gets
// ".local/share" added. There is no temporary fallback: a relative HOME or an empty environment
// gives no folder.
TEST(DossierBase, DonneesLocalesPourLEtatDuServeur) {
  const struct {
    std::map<std::string, std::string> variables;
    std::optional<std::string> attendu;
  } cas[] = {
      {{{"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/l"},
      {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x"},
      {{{"HOME", "/h"}}, "/h/.local/share"},
      {{{"HOME", "h"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cas) {
    const auto trouve = dossier_donnees_locales(EnvironnementFixe(c.variables));
    // Compared as optional text, so that "no folder" stays distinct from an empty path.
    EXPECT_EQ(trouve ? std::optional<std::string>(trouve->string()) : std::nullopt, c.attendu);
  }
}

}  // namespace
}  // namespace korvex
