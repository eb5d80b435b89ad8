// The sharing server through real sockets: answers byte for byte, routing, pages, limits,
// ports and the life of the runtime.
#include <deque>
#include <thread>
#include <vector>

#include "partage_outils.hpp"

namespace korvex::essais {
namespace {

using ServeurHttp = ServeurEssai;

// The answer is compared as one string, so the order of the headers counts, and an added
// access-control header would fail the test. The Origin header is sent to show that it changes
// nothing.
TEST_F(ServeurHttp, OptionsRepondSansCorpsNiEnteteEnPlus) {
  EXPECT_EQ(echanger(port, "OPTIONS /api/wifi/mutate HTTP/1.1\r\nOrigin: http://x\r\n\r\n"),
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n");
}

TEST_F(ServeurHttp, InformationEnJsonCompact) {
  const auto brut = echanger(port, requete("GET", "/api/wifi/info"));
  // The keys stand in alphabetical order without spaces, because the answer is compared byte for
  // byte.
  const auto corps = R"({"app_nom":"KORVEX Siphonix","app_version":"1.0.1","mode_principal":true,"revision":2,)"
                     R"("structure_nom":"Plomberie du Fleuve"})";
  EXPECT_EQ(brut, "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                      std::to_string(std::string_view(corps).size()) +
                      "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + corps);
}

TEST_F(ServeurHttp, RoutageEtPages) {
  // Expected wherever a request falls back to the index page: the marker goes right before the
  // closing head tag.
  const std::string index_marque =
      R"(<html><head><title>K</title><meta name="korvex-wifi-host" content="1" /></head><body></body></html>)";
  // An unknown path gets the index page with 200, and so does an API path asked with a method that
  // it does not serve, such as GET on login or HEAD on info. Below /assets/ a missing file gives
  // 404 instead, while "/assets" and "/assets.d/" lack that exact prefix and get the index.
  // Methods are case-sensitive, so "get" is refused with 405, and HEAD answers carry a body.
  const struct {
    std::string octets;
    int code;
    std::string type;
    std::string corps;
  } cas[] = {
      {requete("GET", "/"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/rejoindre-equipe?invite=123456"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/rejoindre-equipe/x.js"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/modules/chantiers"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/api/wifi/login"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/api/wifi/unknown"), 200, "text/html; charset=utf-8", index_marque},
      {requete("HEAD", "/api/wifi/info"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/assets/app.js"), 200, "application/javascript; charset=utf-8", "console.log(1);"},
      {requete("HEAD", "//assets/app.js"), 200, "application/javascript; charset=utf-8", "console.log(1);"},
      {requete("GET", "/assets/missing.js"), 404, "text/plain", "Not Found"},
      {requete("GET", "/../secret.txt"), 404, "text/plain", "Not Found"},
      {requete("GET", "/assets/%2e%2e/%2e%2e/secret.txt"), 404, "text/plain", "Not Found"},
      {requete("GET", "/assets"), 200, "text/html; charset=utf-8", index_marque},
      {requete("GET", "/assets.d/"), 200, "text/html; charset=utf-8", index_marque},
      {requete("POST", "/api/wifi/info"), 405, "text/plain", "Method Not Allowed"},
      {requete("DELETE", "/"), 405, "text/plain", "Method Not Allowed"},
      {requete("get", "/"), 405, "text/plain", "Method Not Allowed"},
      {"\r\n\r\n", 405, "text/plain", "Method Not Allowed"},
  };
  // Lies beside dist, the folder the pages come from, so a path that climbed out of dist would
  // find a real file and answer 200. Without this file the two traversal rows would give 404 for
  // the wrong reason.
  pages.ecrire("secret.txt", "secret");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.octets);
    const auto reponse = decouper(echanger(port, c.octets));
    EXPECT_EQ(reponse.code, c.code);
    // The line breaks on both sides make the whole value match: "text/plain" does not pass for
    // "text/plain; charset=utf-8".
    EXPECT_NE(reponse.tete.find("\r\nContent-Type: " + c.type + "\r\n"), std::string::npos) << reponse.tete;
    EXPECT_EQ(reponse.corps, c.corps);
  }
}

TEST_F(ServeurHttp, MarqueurAjouteEnFinSansBaliseDeTete) {
  // The page is rewritten while the server runs, and the next request must show the new text. With
  // no opening head tag and two closing ones, the marker is put before both of them.
  pages.ecrire("dist/index.html", "<p>sans tete</p></head></head>");
  EXPECT_EQ(
      appeler("GET", "/").corps,
      R"(<p>sans tete</p><meta name="korvex-wifi-host" content="1" /></head><meta name="korvex-wifi-host" content="1" /></head>)");
  // The byte FF is not valid UTF-8 and comes out as U+FFFD, the bytes EF BF BD. There is no
  // closing head tag here, so the marker goes at the very end.
  pages.ecrire("dist/index.html", "<p>sans tete</p>\xff");
  EXPECT_EQ(appeler("GET", "/").corps, "<p>sans tete</p>\xEF\xBF\xBD<meta name=\"korvex-wifi-host\" content=\"1\" />");
  // Without an index there is nothing to fall back on, and application paths get a 404 with its
  // own message instead of "Not Found".
  std::filesystem::remove(pages.chemin() / "dist" / "index.html");
  const auto reponse = appeler("GET", "/rejoindre-equipe");
  EXPECT_EQ(reponse.code, 404);
  EXPECT_EQ(reponse.corps, "index.html introuvable");
}

TEST_F(ServeurHttp, CheminEncodeRouteVersLApi) {
  // %73 is the letter s, so the path decodes to /api/wifi/snapshot. A 401 proves that decoding
  // comes before routing; matched undecoded, the path would get the index page and 200.
  const auto reponse = decouper(echanger(port, "GET /api/wifi/%73napshot HTTP/1.1\r\n\r\n"));
  EXPECT_EQ(reponse.code, 401);
  EXPECT_EQ(reponse.donnees()["erreur"], "Jeton de session manquant.");
  // The scheme in capitals counts as no token at all: the message is the one for a missing token,
  // not the one for an unknown session.
  const auto capitales =
      decouper(echanger(port, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: BEARER abc\r\n\r\n"));
  EXPECT_EQ(capitales.donnees()["erreur"], "Jeton de session manquant.");
}

TEST_F(ServeurHttp, CorpsSansLongueurLuCommeVide) {
  // The refusal is the one an empty JSON object gets, which shows that the identifier inside the
  // chunks was not read.
  const auto reponse = decouper(echanger(port,
                                         "POST /api/wifi/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                                         "1e\r\n{\"identifiant\":\"proprio\"}\r\n0\r\n\r\n"));
  EXPECT_EQ(reponse.code, 401);
  EXPECT_EQ(reponse.donnees()["erreur"], "Identifiant introuvable sur l'appareil maître.");
}

TEST_F(ServeurHttp, TetesTropLonguesLentesOuCoupeesSansReponse) {
  // The head passes 65,536 bytes before any blank line ends it, and the connection closes without
  // even a status line.
  EXPECT_EQ(echanger(port, "GET / HTTP/1.1\r\nX: " + std::string(65'536, 'a')), "");
  // A head that stops coming is dropped at the receive time-out.
  EXPECT_EQ(echanger(port, "GET / HTTP/1.1\r\nHost: x\r\n"), "");
  const auto fd = connecter(port);
  envoyer(fd, "GET / HTT");
  // Closing the sending side alone lets the server see the end of the stream in the middle of the
  // request line, while this side can still read an answer if one came.
  fermer_ecriture(fd);
  EXPECT_EQ(lire_jusqu_a_la_fin(fd), "");
  fermer(fd);
  // A head just under the limit is still answered.
  const auto longue =
      decouper(echanger(port, "GET /api/wifi/info HTTP/1.1\r\nX: " + std::string(65'000, 'a') + "\r\n\r\n"));
  EXPECT_EQ(longue.code, 200);
}

TEST_F(ServeurHttp, OctetsInvalidesNeCassentRien) {
  // Bad bytes are placed in the body, the token, the query and the path, next to a JSON text cut
  // short. The last string is built with its length, 24, because a plain literal would stop at the
  // NUL byte after "/a".
  const std::string cas[] = {
      "POST /api/wifi/login HTTP/1.1\r\nContent-Length: 12\r\n\r\n{\"a\":\"\xff\xfe\"}",
      "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 9\r\n\r\n{\"code\":5",
      "POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 2\r\nAuthorization: Bearer \xff\r\n\r\n{}",
      "GET /api/wifi/salt?identifiant=%ff%c3&identifiant=x HTTP/1.1\r\n\r\n",
      "GET /\xff\xfe.js HTTP/1.1\r\n\r\n",
      std::string("GET /a\0b.js HTTP/1.1\r\n\r\n", 24),
  };
  for (const auto& octets : cas) {
    SCOPED_TRACE(octets);
    const auto reponse = decouper(echanger(port, octets));
    // The exact status is left open: what counts is that an answer with a status came back.
    EXPECT_GE(reponse.code, 200);
  }
  // A normal request afterwards shows that none of these inputs stopped the server.
  EXPECT_EQ(appeler("GET", "/api/wifi/info").code, 200);
}

TEST_F(ServeurHttp, StatutEtArretPuisRedemarrage) {
  auto statut = runtime->etat();
  EXPECT_EQ(statut["actif"], true);
  const auto ip = statut["ip"].get<std::string>();
  EXPECT_EQ(statut["url_base"], "http://" + ip + ":" + std::to_string(port));
  EXPECT_EQ(statut["sessions"], json::array());

  // Stopping empties the base address but keeps the port number in the state, and the port itself
  // refuses connections.
  runtime->arreter();
  statut = runtime->etat();
  EXPECT_EQ(statut["actif"], false);
  EXPECT_EQ(statut["url_base"], "");
  EXPECT_EQ(statut["port"], port);
  EXPECT_EQ(connecter(port), -1);

  // A start while stopped with an unreadable snapshot keeps the previous state.
  auto relance = runtime->demarrer(port, "pas du json");
  ASSERT_TRUE(relance.ok()) << relance.erreur();
  EXPECT_EQ(relance.valeur()["port"], port);
  // The name comes from the snapshot applied before the stop, so the content outlives both the
  // stop and the failed parse.
  EXPECT_EQ(appeler("GET", "/api/wifi/info").donnees()["structure_nom"], "Plomberie du Fleuve");

  // A start while running only applies the snapshot.
  relance = runtime->demarrer(port + 1, R"({"structure":{"nomOrganisme":"Autre"}})");
  ASSERT_TRUE(relance.ok());
  EXPECT_EQ(relance.valeur()["port"], port);
  EXPECT_EQ(appeler("GET", "/api/wifi/info").donnees()["structure_nom"], "Autre");
}

// With premier at 50000, ports 50000 to 50009 are held first and the server must land outside
// them. Once 50003 to 50009 are released, it must take 50003, the first free one in order.
TEST_F(ServeurHttp, PortOccupeRepliSurLesSuivantsPuisSurUnPortDuSysteme) {
  runtime->arreter();
  // Holds ten ports in a row on 127.0.0.1.
  std::vector<partage::Prise> tenues;
  std::uint16_t premier = 0;
  // Another process may hold one of the ten ports, so a partial run is thrown away and a new start
  // is tried, up to 20 times.
  for (int essai = 0; essai < 20 && tenues.size() < 10; ++essai) {
    tenues.clear();
    premier = port_libre();
    // Keeps premier + 9 within 16 bits; otherwise the cast below would wrap round to a low port.
    if (premier > 65'000) continue;
    for (int i = 0; i < 10; ++i) {
      auto prise = partage::ecouter_tcp("127.0.0.1", static_cast<std::uint16_t>(premier + i));
      if (!prise) break;
      tenues.push_back(std::move(prise.valeur()));
    }
  }
  ASSERT_EQ(tenues.size(), 10u);

  auto statut = runtime->demarrer(premier, "");
  ASSERT_TRUE(statut.ok());
  const auto choisi = statut.valeur()["port"].get<int>();
  // A port chosen by the system may lie on either side of the held range.
  EXPECT_TRUE(choisi < premier || choisi >= premier + 10) << choisi;
  // Needed before the next start, which on a running server would keep the current port.
  runtime->arreter();

  // Destroying these sockets frees their ports; the first three stay held.
  tenues.erase(tenues.begin() + 3, tenues.end());
  statut = runtime->demarrer(premier, "");
  ASSERT_TRUE(statut.ok());
  EXPECT_EQ(statut.valeur()["port"], premier + 3);
  EXPECT_NE(statut.valeur()["url_base"].get<std::string>().find(":" + std::to_string(premier + 3)), std::string::npos);
}

TEST_F(ServeurHttp, AuPlafondLaPlusVieilleConnexionMuetteCedeSaPlace) {
  runtime->arreter();
  runtime = creer_runtime(2, std::chrono::milliseconds(5000));
  demarrer(*runtime);
  // Two connections that send only part of a head hold both places.
  const auto premiere = connecter(port);
  envoyer(premiere, "GET / HT");
  const auto seconde = connecter(port);
  envoyer(seconde, "GET / HT");
  // Both connections must have their threads before the third request arrives, or it could find a
  // free place and nothing would have to be closed.
  ASSERT_TRUE(attendre_fils([&](std::size_t n) { return n >= fils_au_repos + 2; }));
  // A third request is answered: the oldest of the two is closed without an answer.
  EXPECT_EQ(decouper(echanger(port, requete("GET", "/api/wifi/info"))).code, 200);
  EXPECT_EQ(lire_jusqu_a_la_fin(premiere), "");
  // Completes "GET / HT" into a full request. Its 200 shows that only the older connection was
  // dropped.
  envoyer(seconde, "TP/1.1\r\n\r\n");
  EXPECT_EQ(decouper(lire_jusqu_a_la_fin(seconde)).code, 200);
  fermer(premiere);
  fermer(seconde);
}

// Parameter of the suite below: a case name and the local addresses the silent connections come
// from. GoogleTest calls PrintTo to show the name in its output instead of raw bytes.
struct CasMuettes {
  const char* nom;
  std::vector<std::string> sources;
  friend void PrintTo(const CasMuettes& cas, std::ostream* flux) { *flux << cas.nom; }
};

class ConnexionsMuettes : public ServeurEssai, public ::testing::WithParamInterface<CasMuettes> {};

// Hundreds of connections that send nothing, reopened as fast as they close, never lock out
// another device, and the server's threads stay bounded.
TEST_P(ConnexionsMuettes, UnAutreAppareilEstServi) {
  runtime->arreter();
  runtime = creer_runtime(64, std::chrono::milliseconds(5000));
  demarrer(*runtime);
  const auto& sources = GetParam().sources;
  // Used as a queue, oldest in front. The main thread fills it before the flooding thread starts
  // and touches it again after the join, so it needs no lock; the same holds for rang.
  std::deque<Client> muettes;
  std::size_t rang = 0;
  // Goes round the addresses: with ten of them, connection 10 uses the first one again. A failed
  // connection is not stored.
  const auto ouvrir = [&] {
    const auto fd = connecter(port, sources[rang++ % sources.size()].c_str());
    if (fd >= 0) muettes.push_back(fd);
  };
  // 300 is far more than the 64 places, so the server is full before the measurement begins.
  for (int i = 0; i < 300; ++i) ouvrir();
  ASSERT_TRUE(attendre_fils([&](std::size_t n) { return n >= fils_au_repos + 64; }))
      << "the server never filled its places";

  std::atomic<bool> fin{false};
  std::atomic<std::size_t> fils_max{0};
  std::thread inondation([&] {
    while (!fin.load()) {
      // Opening before closing keeps the pressure up while the oldest connection is replaced.
      ouvrir();
      fermer(muettes.front());
      muettes.pop_front();
      const auto n = fils_du_processus();
      // A load followed by a store is enough here because one thread alone writes this maximum.
      if (n > fils_max.load()) fils_max.store(n);
    }
  });
  // This address is in neither list of sources, so the server sees another device.
  const auto fd = connecter(port, "127.0.0.2");
  // Only a guard against a hang: a busy machine may take its time.
  limiter_lecture(fd, std::chrono::seconds(10));
  envoyer(fd, requete("GET", "/api/wifi/info"));
  const auto reponse = decouper(lire_jusqu_a_la_fin(fd));
  fermer(fd);
  // The thread is stopped and joined before the ASSERT below: returning early with a joinable
  // thread would end the whole program.
  fin.store(true);
  inondation.join();
  for (const auto muette : muettes) fermer(muette);

  ASSERT_EQ(reponse.code, 200);
  EXPECT_EQ(reponse.donnees()["mode_principal"], true);
  // At most twice the places (those shut down whose thread has not ended yet), plus the
  // flooding and accepting threads, plus a few threads already joined that the kernel still
  // lists while it finishes their exit on a busy machine.
  constexpr std::size_t en_sortie = 8;
  // The allowance is 128 + 2 + 8, so 138 threads above the resting count.
  EXPECT_LE(fils_max.load(), fils_au_repos + 2 * 64 + 2 + en_sortie);
}

INSTANTIATE_TEST_SUITE_P(Sources, ConnexionsMuettes,
                         ::testing::Values(CasMuettes{"UneAdresse", {"127.0.0.1"}},
                                           CasMuettes{
                                               "DixAdresses",
                                               {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7",
                                                "127.0.0.8", "127.0.0.9", "127.0.0.10", "127.0.0.11", "127.0.0.12"}}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ServeurHttp, RafaleDeConnexions) {
  std::vector<std::thread> clients;
  // Counted in the threads and checked once at the end: 8 clients times 20 requests must give 160
  // answers, with none lost or refused.
  std::atomic<int> reponses{0};
  for (int i = 0; i < 8; ++i) {
    clients.emplace_back([&] {
      for (int j = 0; j < 20; ++j)
        if (decouper(echanger(port, requete("GET", "/api/wifi/info"))).code == 200) ++reponses;
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(reponses.load(), 160);
}

TEST(ServeurSansDossier, SnapshotInvalideSignaleEtSansEffet) {
  HorlogeReglable horloge;
  // This runtime is never started, which shows that snapshots can be applied and the state read
  // without a listening socket.
  WifiRuntime runtime(horloge, std::nullopt, std::make_shared<partage::SourceDossier>("/nulle-part"));
  const auto erreur = runtime.maj_snapshot("{\"tables\":");
  ASSERT_FALSE(erreur.ok());
  EXPECT_TRUE(erreur.erreur().starts_with("Snapshot JSON invalide : ")) << erreur.erreur();
  EXPECT_EQ(runtime.etat()["revision"], 1);
  // The brackets are balanced, yet the text is refused. The later revision of 2 shows that neither
  // refusal was counted.
  const auto profond = runtime.maj_snapshot(std::string(1000, '[') + std::string(1000, ']'));
  EXPECT_FALSE(profond.ok());
  const auto applique = runtime.maj_snapshot(R"({"app_nom":"X"})");
  ASSERT_TRUE(applique.ok());
  EXPECT_EQ(applique.valeur(), json({{"ok", true}, {"revision", 2}}));
  // Before any start the state already has an address and a port, but the base address stays empty
  // while inactive.
  EXPECT_EQ(runtime.etat(), json({{"actif", false},
                                  {"ip", "127.0.0.1"},
                                  {"port", 47820},
                                  {"url_base", ""},
                                  {"sessions", json::array()},
                                  {"revision", 2}}));
}

}  // namespace
}  // namespace korvex::essais
