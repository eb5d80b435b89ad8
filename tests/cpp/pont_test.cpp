// What the bridge decides, the same for every web engine: who may call, what a call becomes,
// how a numbered reply goes back and what a new-window request opens.
#include "platform/pont.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvex::plateforme {
namespace {

using nlohmann::json;

// Each test gets a fresh fixture, so appels_ and ouvertes_ hold the traffic of that test alone.
// The two lambdas below capture this and write to these members, which is how a test tells a
// refusal made before the host was reached from one made by the host itself.
class Pont : public ::testing::Test {
 protected:
  Pont() {
    configuration_.schema = "korvex";
    configuration_.hote_interface = "siphonix.localhost";
    configuration_.evenement_ouverture = "korvex-ouverture-externe";
    // The name is recorded before the branches, so a command that fails or throws still counts as
    // a call. "echouer" gives a returned error and "lever" an exception, the two ways a command
    // can go wrong; any other name is echoed with its arguments, so the reply shows exactly what
    // traiter_appel passed on.
    configuration_.appeler = [this](const std::string& nom, const json& arguments) -> Resultat<json> {
      appels_.push_back(nom);
      if (nom == "echouer") return Erreur{"Écriture fichier impossible : disque plein"};
      if (nom == "lever") throw std::runtime_error("hors mémoire");
      return json{{"nom", nom}, {"arguments", arguments}};
    };
    // The address is recorded before it is judged, so ouvertes_ also lists the ones this opener
    // refuses. An address missing from the list was therefore stopped earlier, by the bridge.
    configuration_.ouvrir_externe = [this](const std::string& adresse) -> Resultat<Rien> {
      ouvertes_.push_back(adresse);
      if (!adresse.starts_with("https://wa.me/")) return Erreur{"Seule l'ouverture de WhatsApp est permise."};
      return Rien{};
    };
    // Built from the schema and host set above, so a test starts as the interface's own page
    // unless it changes etat_.
    etat_.adresse_engagee = "korvex://siphonix.localhost/index.html";
  }

  ConfigurationHote configuration_;
  EtatPont etat_;
  std::vector<std::string> appels_;
  std::vector<std::string> ouvertes_;
};

// The caller is judged on the committed address and on whether a navigation is under way. The
// right page is refused while en_cours is true, and an empty address is refused too. The third row
// begins with the full host name, so a plain prefix comparison would wrongly let it in.
TEST_F(Pont, SeuleLaPageDeLInterfaceAppelle) {
  const struct {
    const char* adresse;
    bool en_cours;
    bool permis;
  } cas[] = {
      {"korvex://siphonix.localhost/index.html", false, true},
      {"korvex://siphonix.localhost/index.html", true, false},
      {"korvex://siphonix.localhost.evil.example/", false, false},
      {"https://wa.me/242", false, false},
      {"", false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.adresse);
    etat_ = {c.adresse, c.en_cours};
    const auto issue = traiter_appel(configuration_, etat_, R"({"nom":"etat_serveur_wifi"})");
    EXPECT_EQ(issue.ok, c.permis) << issue.texte;
  }
  // One row of five is permitted, so one recorded name proves that the four refusals never reached
  // the command.
  EXPECT_EQ(appels_.size(), 1u);
}

TEST_F(Pont, UnAppelDevientUneCommandeEtSaReponse) {
  const struct {
    const char* appel;
    bool ok;
    const char* texte;
  } cas[] = {
      {R"({"nom":"maj_snapshot_wifi","arguments":{"snapshotJson":"{}"}})", true,
       R"({"arguments":{"snapshotJson":"{}"},"nom":"maj_snapshot_wifi"})"},
      {R"({"nom":"etat_serveur_wifi"})", true, R"({"arguments":{},"nom":"etat_serveur_wifi"})"},
      {R"({"nom":"echouer","arguments":{}})", false, "Écriture fichier impossible : disque plein"},
      {R"({"nom":"lever"})", false, "Appel impossible : hors mémoire"},
      {R"({"arguments":{}})", false, "Appel invalide : nom de commande manquant"},
      {R"({"nom":3})", false, "Appel invalide : nom de commande manquant"},
      {"[1,2", false, "Appel invalide : message JSON illisible"},
      {"\"\\ud800\"", false, "Appel invalide : message JSON illisible"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.appel);
    const auto issue = traiter_appel(configuration_, etat_, c.appel);
    EXPECT_EQ(issue.ok, c.ok);
    EXPECT_EQ(issue.texte, c.texte);
  }
}

TEST_F(Pont, MessagesNumerotesAllerEtRetour) {
  const auto appel = lire_appel_numerote(R"({"korvexAppel":7,"appel":{"nom":"etat_serveur_wifi","arguments":{}}})");
  ASSERT_TRUE(appel);
  EXPECT_EQ(appel->numero, 7);
  // The inner call goes to traiter_appel just as lire_appel_numerote returned it; the number stays
  // outside and is joined again only in the reply.
  const auto issue = traiter_appel(configuration_, etat_, appel->appel);
  // Both sides are parsed before the comparison, so key order and spacing do not matter here.
  EXPECT_EQ(json::parse(reponse_numerotee(appel->numero, issue)),
            json::parse(R"({"korvexAppel":7,"ok":true,"valeur":{"nom":"etat_serveur_wifi","arguments":{}}})"));
  EXPECT_EQ(json::parse(reponse_numerotee(8, {false, "Appel refusé : navigation en cours"})),
            json::parse(R"({"korvexAppel":8,"ok":false,"erreur":"Appel refusé : navigation en cours"})"));
  // The number is absent, then a string, then present without a call, then the text is not JSON.
  // Each gives an empty result, not an exception, so a message that is not a numbered call can be
  // passed over.
  for (const char* etranger : {"{}", R"({"korvexAppel":"7","appel":{}})", R"({"korvexAppel":7})", "bonjour"}) {
    SCOPED_TRACE(etranger);
    EXPECT_FALSE(lire_appel_numerote(etranger));
  }
}

TEST_F(Pont, UneNouvelleFenetreVaAOuvreurEtLaPageLeSait) {
  const auto ouverte = nouvelle_fenetre(configuration_, etat_, "https://wa.me/242?text=Bonjour");
  EXPECT_FALSE(ouverte.avis);
  EXPECT_EQ(
      ouverte.script,
      R"(window.dispatchEvent(new CustomEvent("korvex-ouverture-externe", { detail: {"ok":true,"url":"https://wa.me/242?text=Bonjour"} }));)");

  // This refusal comes from the opener. Its error text is found twice: in avis for the host, and
  // as "message" in the script for the page.
  const auto refusee = nouvelle_fenetre(configuration_, etat_, "https://evil.example/");
  ASSERT_TRUE(refusee.avis);
  EXPECT_EQ(*refusee.avis, "Seule l'ouverture de WhatsApp est permise.");
  EXPECT_NE(refusee.script.find(R"("message":"Seule l'ouverture de WhatsApp est permise.","ok":false)"),
            std::string::npos);

  // A page of another origin asks nothing of the opener.
  etat_.adresse_engagee = "https://evil.example/";
  // The opener would accept this wa.me address, so the refusal can come only from the page's
  // origin. The missing third entry in ouvertes_ confirms that the opener was not called.
  const auto etrangere = nouvelle_fenetre(configuration_, etat_, "https://wa.me/1");
  EXPECT_EQ(etrangere.avis, "Appel refusé : page étrangère à l'application");
  EXPECT_EQ(ouvertes_, (std::vector<std::string>{"https://wa.me/242?text=Bonjour", "https://evil.example/"}));
}

// Without a detail the event is built from its name alone, unlike the script of nouvelle_fenetre,
// which adds a detail object.
TEST(EvenementPage, ScriptQuiLeDistribueSurLaFenetre) {
  EXPECT_EQ(script_evenement("korvex-mutation-wifi"),
            R"(window.dispatchEvent(new CustomEvent("korvex-mutation-wifi"));)");
  // A name is written as a JSON string: it cannot end the script's own text.
  EXPECT_EQ(script_evenement("a\"));alert(1);//"), R"(window.dispatchEvent(new CustomEvent("a\"));alert(1);//"));)");
}

TEST_F(Pont, CheminDemandeDansLOrigineSeulement) {
  // Set before the cases run, because their addresses use https; with the fixture's "korvex" the
  // valid rows would fail on the scheme.
  configuration_.schema = "https";
  // The query and fragment are cut off and a bare host gives "/". Percent escapes are decoded to
  // bytes, so %C3%A9 becomes the two UTF-8 bytes of é. A cut escape, one that is not hexadecimal,
  // or an encoded zero byte gives no path at all, not a partly decoded one.
  const struct {
    const char* adresse;
    std::optional<std::string> chemin;
  } cas[] = {
      {"https://siphonix.localhost/index.html", "/index.html"},
      {"https://siphonix.localhost", "/"},
      {"https://siphonix.localhost/assets/app.js?v=2#x", "/assets/app.js"},
      {"https://siphonix.localhost/icones/r%C3%A9glages%20x.svg", "/icones/réglages x.svg"},
      {"https://siphonix.localhost/a%2", std::nullopt},
      {"https://siphonix.localhost/a%zz", std::nullopt},
      {"https://siphonix.localhost/a%00b", std::nullopt},
      {"https://siphonix.localhost.evil.example/index.html", std::nullopt},
      {"http://siphonix.localhost/index.html", std::nullopt},
      {"https://wa.me/242", std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.adresse);
    EXPECT_EQ(chemin_demande(configuration_, c.adresse), c.chemin);
  }
}

// The minute runs from the previous reload. 70 000 is 69 000 ms after the first stop, so it earns
// a new reload; 129 999 is 59 999 ms after the second, so the engine is given up. Giving up is
// final: the stop at 500 000 asks for nothing, although far more than a minute has passed.
TEST(SuiviMoteur, RechargeUneFoisPuisAbandonneDansLaMinute) {
  SuiviMoteur suivi;
  EXPECT_EQ(suivi.arret(1'000), SuiteArret::Recharger);
  EXPECT_EQ(suivi.arret(70'000), SuiteArret::Recharger);
  EXPECT_EQ(suivi.arret(129'999), SuiteArret::Abandonner);
  EXPECT_EQ(suivi.arret(500'000), SuiteArret::Rien);
}

TEST(ScriptPont, PublieLObjetFigeSousChaqueNom) {
  const auto script = script_pont({"korvexHote", "__korvexHoteInterne"}, transport_messages_numerotes());
  EXPECT_NE(script.find(R"(for (const nom of ["korvexHote","__korvexHoteInterne"]))"), std::string::npos);
  EXPECT_NE(script.find("Object.freeze"), std::string::npos);
  EXPECT_NE(script.find("window.chrome.webview"), std::string::npos);
  // The published name "k" and the handler name "korvexHote" differ on purpose: the handler's name
  // comes from the transport, not from the list of published names.
  EXPECT_NE(script_pont({"k"}, transport_canal_avec_reponse("korvexHote")).find(R"(messageHandlers["korvexHote"])"),
            std::string::npos);
}

}  // namespace
}  // namespace korvex::plateforme
