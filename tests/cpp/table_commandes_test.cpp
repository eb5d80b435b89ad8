// The dispatcher refuses before any function runs: unknown names, missing keys, wrong types.
#include "table_commandes.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace korvex {
namespace {

using nlohmann::json;

// Registers a small table afresh for each test. The commands that can succeed increment appels_,
// so a test can check whether a function ran as well as what came back; the lambdas capture this,
// and the fixture owns the dispatcher that holds them.
class TableEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    // Arguments are declared in the order they are checked, which decides the error reported when
    // several are missing. The port is returned so that a test can see the value that arrived.
    dispatcher_.table().ajouter({"demarrer",
                                 {Argument::entier("port", 0, 65535), Argument::texte("snapshotJson")},
                                 [this](const json& arguments) -> Resultat<json> {
                                   ++appels_;
                                   return json(arguments.at("port").get<int>());
                                 }});
    dispatcher_.table().ajouter({"enregistrer",
                                 {Argument::texte("nomFichier"), Argument::booleen("ouvrirApres")},
                                 [this](const json&) -> Resultat<json> {
                                   ++appels_;
                                   return json("ok");
                                 }});
    // Answers whether it received an object, which shows that a null argument was turned into one
    // before the call.
    dispatcher_.table().ajouter({"etat", {}, [this](const json& arguments) -> Resultat<json> {
                                   ++appels_;
                                   return json(arguments.is_object());
                                 }});
    dispatcher_.table().ajouter(
        {"casse", {}, [](const json&) -> Resultat<json> { throw std::runtime_error("disque plein"); }});
    // An int does not derive from std::exception, so a handler for that type alone would let it
    // through. It has no message to report either, hence the general text expected by
    // ArreteLesExceptionsAuBord.
    dispatcher_.table().ajouter({"jette", {}, [](const json&) -> Resultat<json> { throw 42; }});
  }

  DispatcherTable dispatcher_;
  int appels_ = 0;
};

TEST_F(TableEssai, RefuseLesArgumentsMalFormes) {
  // A number outside the range, a numeric string and a fraction all get the same message; nothing
  // is converted or truncated. 18446744073709551615 is the largest unsigned 64-bit value and would
  // become -1 if read as signed. A null argument counts as an empty object, so it fails on the
  // missing port, while an array is refused for its type.
  const struct {
    const char* commande;
    json arguments;
    const char* erreur;
  } cas[] = {
      {"demarrer", {{"snapshotJson", "{}"}}, "Commande demarrer : argument « port » manquant"},
      {"demarrer",
       {{"port", 70000}, {"snapshotJson", "{}"}},
       "Commande demarrer : argument « port » doit être un entier entre 0 et 65535"},
      {"demarrer",
       {{"port", -1}, {"snapshotJson", "{}"}},
       "Commande demarrer : argument « port » doit être un entier entre 0 et 65535"},
      {"demarrer",
       {{"port", "47820"}, {"snapshotJson", "{}"}},
       "Commande demarrer : argument « port » doit être un entier entre 0 et 65535"},
      {"demarrer",
       {{"port", 47820.5}, {"snapshotJson", "{}"}},
       "Commande demarrer : argument « port » doit être un entier entre 0 et 65535"},
      {"demarrer",
       {{"port", 18446744073709551615ULL}, {"snapshotJson", "{}"}},
       "Commande demarrer : argument « port » doit être un entier entre 0 et 65535"},
      {"demarrer",
       {{"port", 47820}, {"snapshotJson", {{"a", 1}}}},
       "Commande demarrer : argument « snapshotJson » doit être un texte"},
      {"demarrer", json(nullptr), "Commande demarrer : argument « port » manquant"},
      {"enregistrer",
       {{"nomFichier", "a.pdf"}, {"ouvrirApres", "true"}},
       "Commande enregistrer : argument « ouvrirApres » doit être un booléen"},
      {"enregistrer",
       {{"nomFichier", nullptr}, {"ouvrirApres", false}},
       "Commande enregistrer : argument « nomFichier » doit être un texte"},
      {"enregistrer", json::array({"a.pdf", false}), "Commande enregistrer : les arguments doivent être un objet"},
      {"inconnue", json::object(), "Commande inconnue : inconnue"},
      {"", json::object(), "Commande inconnue : "},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.arguments.dump());
    auto resultat = dispatcher_.executer(c.commande, c.arguments);
    ASSERT_FALSE(resultat.ok());
    EXPECT_EQ(resultat.erreur(), c.erreur);
  }
  // Some rows name a registered command with bad arguments; zero calls shows that the checks come
  // before the function.
  EXPECT_EQ(appels_, 0);
}

TEST_F(TableEssai, AppelleLaFonctionQuandToutVa) {
  // Both ends of the port range are included, an empty text is still a text, and a key that was
  // not declared is ignored.
  const struct {
    const char* commande;
    json arguments;
    json attendu;
  } cas[] = {
      {"demarrer", {{"port", 0}, {"snapshotJson", ""}}, 0},
      {"demarrer", {{"port", 65535}, {"snapshotJson", "{}"}, {"superflu", 1}}, 65535},
      {"enregistrer", {{"nomFichier", ""}, {"ouvrirApres", true}}, "ok"},
      {"etat", json(nullptr), true},  // no arguments at all is an empty object
      {"etat", json::object(), true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.arguments.dump());
    auto resultat = dispatcher_.executer(c.commande, c.arguments);
    ASSERT_TRUE(resultat.ok()) << resultat.erreur();
    EXPECT_EQ(resultat.valeur(), c.attendu);
  }
  // One call for each of the five rows: none was skipped or run twice.
  EXPECT_EQ(appels_, 5);
}

TEST_F(TableEssai, ArreteLesExceptionsAuBord) {
  auto resultat = dispatcher_.executer("casse", json::object());
  ASSERT_FALSE(resultat.ok());
  EXPECT_EQ(resultat.erreur(), "Commande casse impossible : disque plein");
  auto inattendu = dispatcher_.executer("jette", json::object());
  ASSERT_FALSE(inattendu.ok());
  EXPECT_EQ(inattendu.erreur(), "Commande jette impossible : erreur inattendue");
}

TEST(TableCommandes, RefuseUnDoublonEtFermeUneSeuleFoisALEnvers) {
  // Declared outside the block so that it outlives the dispatcher, whose closing functions hold a
  // reference to it. It is read after the block, so anything run during destruction would show as
  // well.
  std::string ordre;
  {
    DispatcherTable dispatcher;
    dispatcher.table().ajouter({"a", {}, [](const json&) -> Resultat<json> { return json(nullptr); }});
    // A second "a" throws; it neither replaces the first command nor is dropped in silence.
    EXPECT_THROW(dispatcher.table().ajouter({"a", {}, [](const json&) -> Resultat<json> { return json(nullptr); }}),
                 std::logic_error);
    dispatcher.table().a_la_fin([&] { ordre += "1"; });
    dispatcher.table().a_la_fin([&] { ordre += "2"; });
    // The first call runs the closing functions, last registered first, which gives "21". A repeat
    // that ran them again would leave "2121".
    dispatcher.terminer();
    dispatcher.terminer();
  }
  EXPECT_EQ(ordre, "21");
}

}  // namespace
}  // namespace korvex
