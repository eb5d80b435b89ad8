/*
 * Asks servir_interface for pages, a script and missing paths, and compares each whole answer with
 * the files given by tests::fichiers_dist(). The script's path is searched for among those files,
 * then put in the table of cases. The policy header is checked on every row, for its presence on
 * pages and its absence elsewhere.
 */
#include "fenetre.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "assets/asset.hpp"
#include "dist_lu.hpp"

namespace korvex {
namespace {

// The first header of exactly this name, case included. An absent header gives an empty text,
// which the test relies on below.
std::string entete(const plateforme::ReponseRequete& reponse, std::string_view nom) {
  for (const auto& [n, valeur] : reponse.entetes) {
    if (n == nom) return valeur;
  }
  return {};
}

TEST(ServirInterface, PagesFichiersEtAbsents) {
  const auto fichiers = tests::fichiers_dist();
  std::string script;
  for (const auto& [chemin, contenu] : fichiers) {
    // The name is found by its folder and extension, so the test does not depend on the exact file
    // name. With several scripts the last one seen is kept.
    if (chemin.starts_with("/assets/") && chemin.ends_with(".js")) script = chemin;
  }
  // Stops before the table, where fichiers.at(script) needs a key that exists.
  ASSERT_FALSE(script.empty());

  const struct {
    std::string chemin;
    int statut;
    std::string type;
    std::string corps;
    bool politique;
  } cas[] = {
      {"/", 200, "text/html; charset=utf-8", fichiers.at("/index.html"), true},
      {"/index.html", 200, "text/html; charset=utf-8", fichiers.at("/index.html"), true},
      {script, 200, "text/javascript; charset=utf-8", fichiers.at(script), false},
      {"/absent.js", 404, "text/plain; charset=utf-8", "Not Found", false},
      {"/assets/", 404, "text/plain; charset=utf-8", "Not Found", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin);
    const auto reponse = servir_interface(c.chemin);
    EXPECT_EQ(reponse.statut, c.statut);
    EXPECT_EQ(reponse.type_media, c.type);
    EXPECT_EQ(reponse.corps, c.corps);
    EXPECT_EQ(entete(reponse, "Content-Security-Policy"), c.politique ? assets::politique_securite_contenu() : "");
  }
}

}  // namespace
}  // namespace korvex
