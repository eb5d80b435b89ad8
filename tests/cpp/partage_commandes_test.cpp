// The sharing commands through the command harness, a real process answering line by
// line, its clock moved forward by the harness's own command.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

#include "partage_outils.hpp"

namespace korvex::essais {
namespace {

// The harness with LOCALAPPDATA set, driven one line at a time.
class Harnais {
 public:
  // If a pipe cannot be made, the members keep their empty values and the destructor has nothing
  // to close or wait for.
  explicit Harnais(const std::filesystem::path& donnees, const std::filesystem::path& travail = {}) {
    int vers[2], depuis[2];
    // Close-on-exec keeps the original descriptors out of the child, which gets only the copies
    // made on 0 and 1. Were it to inherit the writing end of its own input, it would never see
    // that input end.
    if (::pipe2(vers, O_CLOEXEC) != 0 || ::pipe2(depuis, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, vers[0], 0);
    posix_spawn_file_actions_adddup2(&actions, depuis[1], 1);
    // The change of folder happens in the child alone; the test's own working folder stays put.
    if (!travail.empty()) posix_spawn_file_actions_addchdir_np(&actions, travail.c_str());
    // This is the child's entire environment, so no variable of the person running the tests
    // reaches it. The string must live until posix_spawn returns, because env only points into it.
    std::string variable = "LOCALAPPDATA=" + donnees.string();
    char* env[] = {variable.data(), nullptr};
    std::string programme = KORVEX_COMMANDES;
    char* argv[] = {programme.data(), nullptr};
    // posix_spawn returns its error and may leave the process id undefined, so it is reset to the
    // value the destructor ignores.
    if (posix_spawn(&pid_, programme.c_str(), &actions, nullptr, argv, env) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(vers[0]);
    ::close(depuis[1]);
    // The child's two ends are closed by now; holding the writing one would make reads block
    // forever once the child has ended, instead of reaching the end of file.
    entree_ = ::fdopen(vers[1], "w");
    sortie_ = ::fdopen(depuis[0], "r");
  }
  // The order matters: closing entree_ gives the child its end of input, and waiting before that
  // could leave both sides waiting for each other.
  ~Harnais() {
    if (entree_) std::fclose(entree_);
    if (sortie_) std::fclose(sortie_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  // One command per line: dump escapes any line break inside the values, so the JSON cannot spread
  // over two lines.
  json appeler(std::string_view commande, const json& arguments = json::object()) {
    const auto ligne = json{{"commande", commande}, {"arguments", arguments}}.dump() + "\n";
    std::fputs(ligne.c_str(), entree_);
    // The stream is buffered on a pipe; without the flush the command could stay here while the
    // next read waits for its answer.
    std::fflush(entree_);
    return lire_ligne();
  }

  // The next line out: an answer, or an event once they are followed.
  json lire_ligne() {
    std::string ligne;
    // The character is held in an int so that a 0xFF byte is not mistaken for the end of the file.
    for (int c; (c = std::fgetc(sortie_)) != EOF && c != '\n';) ligne += static_cast<char>(c);
    // Parsing does not throw: if the child has died, the empty line gives a discarded value and
    // the caller's comparison fails.
    return json::parse(ligne, nullptr, false);
  }

 private:
  pid_t pid_ = -1;
  std::FILE* entree_ = nullptr;
  std::FILE* sortie_ = nullptr;
};

// What a release serves is only what it was built with: a "../dist" folder beside the working
// folder is never read.
TEST(CommandesWifi, SansDossierDistEnDehorsDuDeveloppement) {
  DossierTemporaire donnees;
  DossierTemporaire racine;
  // The harness runs in "travail", so from there "../dist" is exactly this folder; the empty file
  // written next is what creates "travail".
  racine.ecrire("dist/etranger.js", "alert(1);");
  racine.ecrire("travail/vide.txt", "");
  Harnais harnais(donnees.chemin(), racine.chemin() / "travail");
  const auto demarre = harnais.appeler(
      "demarrer_serveur_wifi",
      {{"port", port_libre()}, {"snapshotJson", snapshot_equipe(HorlogeSysteme().maintenant_ms()).dump()}});
  ASSERT_EQ(demarre["ok"], true) << demarre.dump();
  // The result is itself JSON carried as a string, hence the second parse.
  const auto port = json::parse(demarre["resultat"].get<std::string>())["port"].get<std::uint16_t>();
  EXPECT_EQ(decouper(echanger(port, requete("GET", "/etranger.js"))).code, 404);
  // The control: the server does serve its built-in pages, so the 404 above is about that one
  // file.
  EXPECT_EQ(decouper(echanger(port, requete("GET", "/favicon.svg"))).code, 200);
  EXPECT_EQ(harnais.appeler("arreter_serveur_wifi")["ok"], true);
}

TEST(CommandesWifi, LesCommandesDePartageParLeHarnais) {
  DossierTemporaire donnees;
  Harnais harnais(donnees.chemin());

  // One port above 65'535, one negative, one given as text and one with a fraction: each is
  // refused, not rounded or converted.
  for (const auto& port : {json(70'000), json(-1), json("47820"), json(12.5)}) {
    SCOPED_TRACE(port.dump());
    EXPECT_EQ(harnais.appeler("demarrer_serveur_wifi", {{"port", port}, {"snapshotJson", "{}"}})["ok"], false);
  }
  // The port is valid this time; what is lacking is the snapshot.
  EXPECT_EQ(harnais.appeler("demarrer_serveur_wifi", {{"port", 47820}})["ok"], false);
  // The refused starts must leave no trace: still inactive, with the port at 47820, no session and
  // the revision at 1.
  const auto arrete = json::parse(harnais.appeler("etat_serveur_wifi")["resultat"].get<std::string>());
  EXPECT_EQ(arrete, json({{"actif", false},
                          {"ip", "127.0.0.1"},
                          {"port", 47820},
                          {"url_base", ""},
                          {"sessions", json::array()},
                          {"revision", 1}}));

  const auto maintenant = HorlogeSysteme().maintenant_ms();
  const auto demarre = harnais.appeler("demarrer_serveur_wifi",
                                       {{"port", port_libre()}, {"snapshotJson", snapshot_equipe(maintenant).dump()}});
  ASSERT_EQ(demarre["ok"], true) << demarre.dump();
  const auto statut = json::parse(demarre["resultat"].get<std::string>());
  EXPECT_EQ(statut["actif"], true);
  const auto port = statut["port"].get<std::uint16_t>();

  const auto connexion = decouper(
      echanger(port, requete("POST", "/api/wifi/login", R"({"identifiant":"gest","pin_hash_hex":"pin-gest"})")));
  ASSERT_EQ(connexion.code, 200) << connexion.corps;
  const auto jeton = connexion.donnees()["token"].get<std::string>();
  // The file is written just after the answer: wait for it to appear.
  const auto fichier = donnees.chemin() / "KORVEX" / "com.korvex.siphonix" / "wifi_state.json";
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(fichier) && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
  EXPECT_TRUE(std::filesystem::exists(fichier));

  // A device's change is told to the page: the event line comes before the device's answer
  // leaves, so it is the next line.
  EXPECT_EQ(harnais.appeler("suivre_evenements"), json({{"ok", true}, {"resultat", nullptr}}));
  const auto ecrite = decouper(
      echanger(port, requete("POST", "/api/wifi/mutate",
                             R"({"op_uuid":"o1","type":"upsert","table":"stock","record":{"id":"s1"}})", jeton)));
  ASSERT_EQ(ecrite.code, 200) << ecrite.corps;
  EXPECT_EQ(harnais.lire_ligne(), json({{"evenement", "korvex-mutation-wifi"}}));

  // The page pulls what the device wrote, identified by its op_uuid, together with the session
  // that login opened; no account changed, so comptes_maj is null.
  const auto tire = json::parse(harnais.appeler("tirer_mutations_wifi")["resultat"].get<std::string>());
  EXPECT_EQ(tire["mutations"][0]["op_uuid"], "o1");
  EXPECT_EQ(tire["comptes_maj"], nullptr);
  EXPECT_EQ(tire["sessions"][0]["token"], jeton);

  // The application's pages come from the table built into the executable.
  const auto accueil = decouper(echanger(port, requete("GET", "/rejoindre-equipe?invite=123456")));
  EXPECT_EQ(accueil.code, 200);
  // The path is a route of the application, not a file, and gets the HTML page. The tag that tells
  // the page it is served over Wi-Fi must sit right before the end of the head.
  EXPECT_NE(accueil.corps.find("<meta name=\"korvex-wifi-host\" content=\"1\" /></head>"), std::string::npos);
  const auto icone = decouper(echanger(port, requete("GET", "/favicon.svg")));
  EXPECT_EQ(icone.code, 200);
  EXPECT_NE(icone.tete.find("Content-Type: image/svg+xml\r\n"), std::string::npos) << icone.tete;
  EXPECT_NE(icone.corps.find("<svg"), std::string::npos);

  // Five minutes are 300'000 ms, so this goes one past the limit and the session expires without a
  // real wait.
  EXPECT_EQ(harnais.appeler("avancer_horloge", {{"ms", 300'001}})["ok"], true);
  EXPECT_EQ(decouper(echanger(port, requete("GET", "/api/wifi/snapshot", "", jeton))).donnees()["erreur"],
            "Session expirée après 5 minutes d'inactivité.");

  const auto invalide = harnais.appeler("maj_snapshot_wifi", {{"snapshotJson", "{oups"}});
  EXPECT_EQ(invalide["ok"], false);
  // Only the beginning is compared, as the JSON parser's own message follows it.
  EXPECT_TRUE(invalide["erreur"].get<std::string>().starts_with("Snapshot JSON invalide : ")) << invalide.dump();
  const auto applique = harnais.appeler("maj_snapshot_wifi", {{"snapshotJson", R"({"app_nom":"X"})"}});
  const auto revision = json::parse(applique["resultat"].get<std::string>())["revision"].get<int>();
  EXPECT_EQ(applique["resultat"], R"({"ok":true,"revision":)" + std::to_string(revision) + "}");
  // Two steps since the start, which fits one for the device's change and one for the accepted
  // snapshot; the invalid one did not count.
  EXPECT_EQ(revision, statut["revision"].get<int>() + 2);

  // A push of what changed answers alike; splices that do not fit what the server holds are refused.
  EXPECT_EQ(
      harnais.appeler("maj_partielle_snapshot_wifi",
                      {{"modificationsJson", R"({"modifications":{"chantiers":[[1,0,[{"id":"r2"}]]]}})"}})["resultat"],
      R"({"ok":true,"revision":)" + std::to_string(revision + 1) + "}");
  // A splice gives a position, how many records to remove and those to insert. The one above adds
  // r2 at position 1; this one would change nothing, but position 3 lies past the records held, so
  // it is refused with the table's name.
  EXPECT_EQ(harnais.appeler("maj_partielle_snapshot_wifi",
                            {{"modificationsJson", R"({"modifications":{"chantiers":[[3,0,[]]]}})"}})["erreur"],
            "Modifications du snapshot qui ne correspondent pas aux enregistrements tenus pour la table chantiers");

  EXPECT_EQ(harnais.appeler("revoquer_session_wifi", {{"token", jeton}}), json({{"ok", true}, {"resultat", nullptr}}));
  // Without a token there is nothing to revoke, and that is an error rather than a silent success.
  EXPECT_EQ(harnais.appeler("revoquer_session_wifi")["ok"], false);
  EXPECT_EQ(harnais.appeler("arreter_serveur_wifi"), json({{"ok", true}, {"resultat", nullptr}}));
  EXPECT_EQ(json::parse(harnais.appeler("etat_serveur_wifi")["resultat"].get<std::string>())["actif"], false);
  // The state alone could be wrong: a failed connection shows that the port is really closed.
  EXPECT_EQ(connecter(port), -1);
}

}  // namespace
}  // namespace korvex::essais
