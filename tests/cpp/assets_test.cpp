/*
 * Compares the asset table with the build folder on disk, then checks the path lookup, the media
 * type chosen from a path and the exact text of the content security policy. The first test starts
 * from the disk: fichiers_dist() gives each path with its bytes, and trouver_asset must return
 * those bytes and the type listed for the extension. The table tests need a build that holds
 * index.html, while the media type and policy tests rest on literals alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "asset.hpp"
#include "dist_lu.hpp"
#include "table_assets.hpp"

namespace korvex::assets {
namespace {

TEST(TableAssets, ChaqueFichierDeDistRevientIntactAvecSonType) {
  // What a browser must receive for each kind of file the application's build writes.
  const std::map<std::string, std::string_view, std::less<>> attendus{
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"json", "application/json; charset=utf-8"},
      {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},
      {"ico", "image/x-icon"},
  };
  const auto fichiers = tests::fichiers_dist();
  ASSERT_TRUE(fichiers.contains("/index.html"));
  // The loop below proves only that what is on disk is in the table; the equal count rules out
  // entries left from files the build no longer has.
  EXPECT_EQ(table_assets().size(), fichiers.size());
  for (const auto& [chemin, contenu] : fichiers) {
    SCOPED_TRACE(chemin);
    const auto asset = trouver_asset(chemin);
    ASSERT_TRUE(asset.has_value());
    EXPECT_EQ(asset->corps, contenu);
    // The last dot decides: "/a.min.js" gives "js". With no dot, npos + 1 wraps to 0, the whole
    // path becomes the key, and the lookup in attendus fails the test.
    const auto extension = chemin.substr(chemin.rfind('.') + 1);
    const auto attendu = attendus.find(extension);
    // A new kind of file in the build stops the test here until its type is added to attendus.
    ASSERT_NE(attendu, attendus.end()) << "type attendu inconnu pour ." << extension;
    EXPECT_EQ(asset->type_media, attendu->second);
  }
}

TEST(TableAssets, CorpsStockesCompressesEtTries) {
  const auto table = table_assets();
  // The projection compares paths alone. Equal neighbours would still pass, since only a
  // descending pair breaks the order.
  EXPECT_TRUE(std::ranges::is_sorted(table, {}, &EntreeTable::chemin));
  const auto index = std::ranges::find(table, std::string_view("/index.html"), &EntreeTable::chemin);
  ASSERT_NE(index, table.end());
  // A text page compresses well; a stored copy of the plain bytes would not.
  EXPECT_LT(index->taille_compressee, index->taille);
}

TEST(TableAssets, CheminsInconnusOuMalFormes) {
  // A path must match exactly: the lookup adds no index.html to "/", folds no case, resolves no
  // ".." and cuts off no query.
  for (const std::string_view chemin : {"/absent.js", "index.html", "", "/", "/assets", "/assets/", "/INDEX.HTML",
                                        "/../dist/index.html", "/index.html/", "/index.html?x=1", "//index.html"}) {
    SCOPED_TRACE(chemin);
    EXPECT_FALSE(trouver_asset(chemin).has_value());
  }
}

TEST(TypesMedia, SelonLaFinDuNom) {
  const struct {
    std::string_view chemin;
    std::string_view type;
  } cas[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-DjcxnLfS.js", "text/javascript; charset=utf-8"},
      {"/assets/module.mjs", "text/javascript; charset=utf-8"},
      {"/assets/index-Ch9eZn3x.css", "text/css; charset=utf-8"},
      {"/icones/accueil.svg", "image/svg+xml"},
      {"/favicon.svg", "image/svg+xml"},
      {"/icon-256.png", "image/png"},
      {"/medias/logos/logo.JPEG", "image/jpeg"},
      {"/donnees.json", "application/json; charset=utf-8"},
      {"/assets/roboto.woff2", "font/woff2"},
      {"/favicon.ico", "image/x-icon"},
      {"/LISEZMOI.TXT", "text/plain; charset=utf-8"},
      {"/ICONE.PNG", "image/png"},
      {"/archive.tar.gz", "application/octet-stream"},
      {"/sans-extension", "application/octet-stream"},
      {"/dossier.svg/fichier", "application/octet-stream"},
      {"/fichier.", "application/octet-stream"},
      {"", "application/octet-stream"},
  };
  // Case is ignored in the extension and only its last part counts, so "/archive.tar.gz" is judged
  // on "gz". A dot in a folder name gives no type: "/dossier.svg/fichier" falls back to
  // application/octet-stream, as does an empty path.
  for (const auto& [chemin, type] : cas) {
    SCOPED_TRACE(chemin);
    EXPECT_EQ(type_media(chemin), type);
  }
}

TEST(PolitiqueSecurite, DirectivesDansLOrdre) {
  // The literals join into one string, so a change in the order, a source or a single space
  // between directives fails here.
  EXPECT_EQ(politique_securite_contenu(),
            "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
            "img-src 'self' data: blob:; "
            "font-src 'self' data:; "
            "connect-src 'self' https://korvex.example https://www.korvex.example ipc: "
            "http://ipc.localhost https://ipc.localhost http://siphonix.localhost https://siphonix.localhost "
            "http://127.0.0.1:* http://localhost:*");
}

}  // namespace
}  // namespace korvex::assets
