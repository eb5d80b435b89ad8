// Reading requests and the text rules of the sharing server, case by case.
#include <gtest/gtest.h>

#include "fichier_etat.hpp"
#include "formats.hpp"
#include "pages.hpp"
#include "reponse.hpp"
#include "requete.hpp"
#include "routes.hpp"
#include "texte.hpp"

namespace korvex::partage {
namespace {

TEST(AnalyseRequete, LongueurDeContenu) {
  // A valid number above 4'194'304 is brought down to it, so 10000000 and the largest 64-bit value
  // both give the cap, while 4194303 passes unchanged. A number too big for 64 bits gives 0
  // instead of the cap. One leading plus is accepted; a minus, an inner space or a trailing letter
  // makes the whole value 0.
  const struct {
    std::string_view valeur;
    std::uint64_t attendu;
  } cas[] = {
      {"0", 0},
      {"12", 12},
      {"+12", 12},
      {"", 0},
      {"+", 0},
      {"12a", 0},
      {"-5", 0},
      {"1 2", 0},
      {"10000000", 4'194'304},
      {"4194304", 4'194'304},
      {"4194303", 4'194'303},
      {"99999999999999999999999", 0},
      {"18446744073709551615", 4'194'304},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.valeur);
    EXPECT_EQ(lire_longueur_contenu(c.valeur), c.attendu);
  }
}

TEST(AnalyseRequete, JetonPorteur) {
  // The header name matches in any case but the word "Bearer" only as written, and spaces around
  // the token are dropped. When the header is repeated, a later bearer token replaces the earlier
  // one ("deux"), whereas a later Basic value leaves it in place ("un"). A line without a colon is
  // no header.
  const struct {
    std::string_view entetes;
    std::string_view jeton;
  } cas[] = {
      {"Authorization: Bearer abc\r\n", "abc"},
      {"authorization:   bearer   abc  \r\n", "abc"},
      {"AUTHORIZATION: Bearer abc\r\n", "abc"},
      {"Authorization: BEARER abc\r\n", ""},
      {"Authorization: Bearer\r\n", ""},
      {"Authorization: Bearer \r\n", ""},
      {"Authorization: Basic eHg6eXk=\r\n", ""},
      {"Authorization: Bearer un\r\nAuthorization: Bearer deux\r\n", "deux"},
      {"Authorization: Bearer un\r\nAuthorization: Basic xx\r\n", "un"},
      {"Authorization Bearer abc\r\n", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.entetes);
    // Host follows without a line end, so the header under test is never the last line and the
    // head may end without a final break.
    const auto tete = analyser_tete("GET /x HTTP/1.1\r\n" + std::string(c.entetes) + "Host: h");
    EXPECT_EQ(tete.jeton, c.jeton);
  }
}

TEST(AnalyseRequete, PremiereLigneEtCible) {
  // Spaces or tabs separate the parts. The target is cut at its first question mark: "/a?b?c"
  // gives the path "/a" and the query "b?c". Only the path is decoded here; the query keeps its
  // "%20" for later. Missing parts come out empty rather than making the request unreadable, and
  // bytes that are not UTF-8 become U+FFFD, one for each in the last row.
  const struct {
    std::string_view octets;
    std::string_view methode, chemin, requete;
  } cas[] = {
      {"GET /api/wifi/salt?identifiant=a%20b HTTP/1.1\r\n\r\n", "GET", "/api/wifi/salt", "identifiant=a%20b"},
      {"GET\t/a?b?c  HTTP/1.1\r\n\r\n", "GET", "/a", "b?c"},
      {"GET /api/wifi/%73napshot HTTP/1.1\r\n\r\n", "GET", "/api/wifi/snapshot", ""},
      {"\r\n\r\n", "", "", ""},
      {"POST\r\n\r\n", "POST", "", ""},
      {"GET /%ff%fe HTTP/1.1\n\r\n\r\n", "GET", "/\xEF\xBF\xBD\xEF\xBF\xBD", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.octets);
    const auto requete = analyser_octets(c.octets);
    ASSERT_TRUE(requete);
    EXPECT_EQ(requete->methode, c.methode);
    EXPECT_EQ(requete->chemin, c.chemin);
    EXPECT_EQ(requete->requete, c.requete);
  }
}

TEST(AnalyseRequete, CorpsCoupeALaLongueurAnnoncee) {
  // The announced length cuts a longer body, 3 bytes out of 6, but never extends a short one: with
  // 9 announced and 3 received, the 3 are kept. Without the header the length is 0, so the body is
  // dropped.
  EXPECT_EQ(analyser_octets("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcdef")->corps, "abc");
  EXPECT_EQ(analyser_octets("POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc")->corps, "abc");
  EXPECT_EQ(analyser_octets("POST / HTTP/1.1\r\n\r\n{\"a\":1}")->corps, "");
  // Without the blank line that ends the head there is no request at all.
  EXPECT_FALSE(analyser_octets("GET / HTTP/1.1\r\nHost: h\r\n"));
}

TEST(AnalyseRequete, DecodagePourcent) {
  // An incomplete or non-hexadecimal escape stays as typed. Decoding happens once, so "%2B" gives
  // a plus that is not turned into a space. UTF-8 is checked on the decoded bytes: the cut
  // sequence E2 82 becomes one U+FFFD, while ED A0 80, which encodes a surrogate, becomes three
  // and the overlong C0 AF two.
  const struct {
    std::string_view entree, attendu;
  } cas[] = {
      {"a%20b", "a b"},
      {"a+b", "a b"},
      {"%4a%4A", "JJ"},
      {"%", "%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"100%", "100%"},
      {"%C3%A9t%C3%A9", "été"},
      {"%C3", "\xEF\xBF\xBD"},
      {"%E2%82", "\xEF\xBF\xBD"},
      {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},
      {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"%2B", "+"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.entree);
    EXPECT_EQ(decoder_pourcent(c.entree), c.attendu);
  }
}

TEST(TexteServeur, MinusculesDesIdentifiants) {
  EXPECT_EQ(minuscules("ÉLODIE Ngoma"), "élodie ngoma");
  EXPECT_EQ(minuscules("OPÉ"), "opé");
  // Lowering is not a fixed offset: Ÿ is U+0178 and its small form U+00FF, outside the range of
  // the other accented capitals.
  EXPECT_EQ(minuscules("ŒUVRE Ÿ"), "œuvre ÿ");
  // The multiplication sign, U+00D7, sits among the Latin-1 capitals without being a letter;
  // adding 32 as for its neighbours would turn it into a division sign.
  EXPECT_EQ(minuscules("×"), "×");
  EXPECT_EQ(minuscules("ДАША"), "даша");
}

TEST(TexteServeur, PremiersCaracteresComptesEnPointsDeCode) {
  std::string long_texte;
  for (int i = 0; i < 100; ++i) long_texte += "é";
  const auto coupe = premiers_caracteres(long_texte, 80);
  // Each é takes two bytes, so 80 characters make 160 bytes; a cut counted in bytes would have
  // kept only 40.
  EXPECT_EQ(coupe.size(), 160u);
  EXPECT_EQ(premiers_caracteres("abc", 80), "abc");
}

TEST(TexteServeur, InstantsIso) {
  EXPECT_EQ(instant_iso(0), "1970-01-01T00:00:00.000Z");
  // A leap day with every field different, so a swapped or shifted field shows. The next value is
  // the last millisecond of 2099.
  EXPECT_EQ(instant_iso(1'709'210'096'789), "2024-02-29T12:34:56.789Z");
  EXPECT_EQ(instant_iso(4'102'444'799'999), "2099-12-31T23:59:59.999Z");
}

TEST(FichierEtat, NomDuDossierDuPaquet) {
  // A refused character becomes one underscore, even when it takes two bytes, as in "été". Outer
  // spaces are removed first and outer dots second, once each: " .a. " ends as "a", but ". a ."
  // keeps its inner spaces as " a ". A tab is replaced, not trimmed. An empty result, a double dot
  // inside the name or a Windows device name, with or without an extension, gives the default
  // "com.korvex.app".
  const struct {
    std::string_view identifiant, attendu;
  } cas[] = {
      {"com.korvex.siphonix", "com.korvex.siphonix"},
      {"com/korvex:app", "com_korvex_app"},
      {"été", "_t_"},
      {"x\xff", "x_"},
      {"  ..com.x..  ", "com.x"},
      {"....", "com.korvex.app"},
      {"", "com.korvex.app"},
      {"a..b", "com.korvex.app"},
      {". a .", " a "},
      {" .a. ", "a"},
      {"\tx", "_x"},
      {"CON", "com.korvex.app"},
      {"nul.korvex", "com.korvex.app"},
      {". . .", "com.korvex.app"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.identifiant);
    EXPECT_EQ(nom_dossier_paquet(c.identifiant), c.attendu);
  }
}

TEST(Pages, TypesMediaDuDossier) {
  // The type comes from the text after the dot, in any case. A file called "js" has no extension
  // and gets the general type, while ".js" counts as one.
  const struct {
    std::string_view nom, type;
  } cas[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"assets/APP.JS", "application/javascript; charset=utf-8"},
      {"a.mjs", "application/javascript; charset=utf-8"},
      {"s.css", "text/css; charset=utf-8"},
      {"i.svg", "image/svg+xml"},
      {"i.png", "image/png"},
      {"p.jpg", "image/jpeg"},
      {"p.JPEG", "image/jpeg"},
      {"d.json", "application/json; charset=utf-8"},
      {"f.woff2", "font/woff2"},
      {"favicon.ico", "image/x-icon"},
      {"notes.txt", "application/octet-stream"},
      {"js", "application/octet-stream"},
      {".js", "application/javascript; charset=utf-8"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(type_media_dossier(c.nom), c.type);
  }
}

TEST(Routage, MethodesEtChemins) {
  // OPTIONS is recognised before the path is looked at. An API route needs both its method and its
  // path: GET on the login path is treated as a page, while POST on the info path is not
  // permitted. Method names are case-sensitive, so "get" is refused.
  const struct {
    std::string_view methode, chemin;
    Genre genre;
  } cas[] = {
      {"OPTIONS", "/api/wifi/mutate", Genre::Options},
      {"OPTIONS", "/nimporte", Genre::Options},
      {"GET", "/api/wifi/info", Genre::Api},
      {"POST", "/api/wifi/login", Genre::Api},
      {"GET", "/api/wifi/login", Genre::Page},
      {"HEAD", "/api/wifi/info", Genre::Page},
      {"POST", "/api/wifi/info", Genre::NonPermise},
      {"DELETE", "/", Genre::NonPermise},
      {"get", "/", Genre::NonPermise},
      {"", "", Genre::NonPermise},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.methode) + " " + std::string(c.chemin));
    EXPECT_EQ(router(c.methode, c.chemin).genre, c.genre);
  }
}

TEST(Reponses, TeteExacte) {
  EXPECT_EQ(tete_reponse(reponse_texte(405, "Method Not Allowed")),
            "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: text/plain\r\nContent-Length: 18\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n");
  // The first 35 characters are the whole status line and its carriage return, which checks the
  // reason phrase without repeating the headers.
  EXPECT_EQ(tete_reponse(reponse_texte(500, "")).substr(0, 35), "HTTP/1.1 500 Internal Server Error\r");
  // The keys come out in alphabetical order, as nlohmann's default object keeps them, so the text
  // can be compared exactly.
  EXPECT_EQ(reponse_erreur(401, "Code PIN incorrect.").corps, R"({"erreur":"Code PIN incorrect.","ok":false})");
}

TEST(Formats, LecturesDefensives) {
  const auto objet = nlohmann::json::parse(R"({"a":"x","n":5,"neg":-1,"frac":2.5,"b":true,"s":"true"})");
  EXPECT_EQ(texte_de(objet, "a"), "x");
  // A value of the wrong type gives the default; it is not converted. Likewise below, -1 and 2.5
  // are no unsigned numbers and the string "true" is not true.
  EXPECT_EQ(texte_de(objet, "n", "def"), "def");
  EXPECT_EQ(u64_de(objet, "n"), 5u);
  EXPECT_FALSE(u64_de(objet, "neg"));
  EXPECT_FALSE(u64_de(objet, "frac"));
  EXPECT_TRUE(vrai_de(objet, "b"));
  EXPECT_FALSE(vrai_de(objet, "s"));
  // Whatever is not a readable JSON object becomes an empty one, so callers can look up keys
  // without checking first.
  EXPECT_EQ(lire_corps("pas du json"), nlohmann::json::object());
  EXPECT_EQ(lire_corps("[1,2]"), nlohmann::json::object());
  EXPECT_EQ(lire_corps(std::string(100, '[') + std::string(100, ']')), nlohmann::json::object());
  // Brackets inside a string are plain text and must not be taken for nesting.
  EXPECT_EQ(lire_corps(R"({"t":"[[[[[["})")["t"], "[[[[[[");
  EXPECT_EQ(lire_corps("{\"x\":\"\xff\"}"), nlohmann::json::object());
}

}  // namespace
}  // namespace korvex::partage
