// Salt lookup, joining, signing in, the session check and the state file, through sockets.

#include "fichier_etat.hpp"
#include "fichier_prive.hpp"
#include "partage_outils.hpp"

namespace korvex::essais {
namespace {

using Sessions = ServeurEssai;

// With exceptions turned off, a missing or broken file yields a discarded value instead of a
// throw, so callers check the type before they index into the result.
json lire_fichier(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin);
  return json::parse(flux, nullptr, false);
}

TEST_F(Sessions, Sel) {
  // The first row shows that spaces around the identifier and its case are ignored. When the
  // parameter is repeated, the first one wins: the second row gets the salt of c-op, not that of
  // gest. A missing parameter is answered like an unknown account.
  const struct {
    std::string cible;
    int code;
    std::string attendu;
  } cas[] = {
      {"/api/wifi/salt?identifiant=%20PROPRIO%20", 200,
       R"({"a_mot_de_passe":true,"ok":true,"premier_acces":false,"sel_hex":"sel-c-prop"})"},
      {"/api/wifi/salt?x=1&identifiant=op%C3%89&identifiant=gest", 200,
       R"({"a_mot_de_passe":true,"ok":true,"premier_acces":false,"sel_hex":"sel-c-op"})"},
      {"/api/wifi/salt?identifiant=gest", 200,
       R"({"a_mot_de_passe":false,"ok":true,"premier_acces":false,"sel_hex":"sel-c-gest"})"},
      {"/api/wifi/salt?identifiant=nouveau", 200,
       R"({"a_mot_de_passe":true,"ok":true,"premier_acces":true,"sel_hex":"sel-c-new"})"},
      {"/api/wifi/salt?identifiant=personne", 404,
       R"({"erreur":"Identifiant collaborateur introuvable sur l'appareil maître.","ok":false})"},
      {"/api/wifi/salt", 404,
       R"({"erreur":"Identifiant collaborateur introuvable sur l'appareil maître.","ok":false})"},
      {"/api/wifi/salt?identifiant=parti", 403,
       R"({"erreur":"Ce compte a été révoqué par le Propriétaire.","ok":false})"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cible);
    const auto reponse = appeler("GET", c.cible);
    EXPECT_EQ(reponse.code, c.code);
    // Compared as text, so the alphabetical order of the keys is checked as well.
    EXPECT_EQ(reponse.corps, c.attendu);
  }
}

TEST_F(Sessions, RefusDesInvitations) {
  // A missing code is answered like an unknown one. The revoked and the missing account are found
  // through an invitation that exists, hence their own messages.
  const struct {
    json corps;
    int code;
    std::string erreur;
  } cas[] = {
      {{{"code", "999999"}}, 404, "Code d'invitation introuvable sur l'appareil maître."},
      {json::object(), 404, "Code d'invitation introuvable sur l'appareil maître."},
      {{{"code", "666666"}}, 400, "Cette invitation a déjà été utilisée."},
      {{{"code", "222222"}}, 400, "Cette invitation a été annulée."},
      {{{"code", "333333"}}, 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
      {{{"code", "444444"}}, 403, "Ce compte collaborateur a été révoqué."},
      {{{"code", "555555"}}, 404, "Compte collaborateur associé introuvable."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.corps.dump());
    const auto reponse = appeler("POST", "/api/wifi/rejoindre", c.corps);
    EXPECT_EQ(reponse.code, c.code);
    EXPECT_EQ(reponse.donnees(), json({{"ok", false}, {"erreur", c.erreur}}));
  }
  // Refusals can still change state: trying the expired invitation marks it "expiree", and that
  // goes out with the pull. The one at index 3 stays active, and no account changed, so
  // comptes_maj is null.
  const auto tire = runtime->tirer_mutations();
  const auto& invitations = tire["invitations_maj"];
  ASSERT_TRUE(invitations.is_array());
  EXPECT_EQ(invitations[2]["statut"], "expiree");
  EXPECT_EQ(invitations[3]["statut"], "active");
  EXPECT_EQ(tire["comptes_maj"], nullptr);
}

// Follows one account from the invitation to its first session: join, a refused sign-in that must
// change nothing, a complete sign-in that replaces the salt and both hashes, then the old values
// refused.
TEST_F(Sessions, PremierAccesDeLInvitationJusquALaSession) {
  // The spaces around the code are ignored, as they are for identifiers.
  auto rejoint = appeler("POST", "/api/wifi/rejoindre", {{"code", " 123456 "}, {"device_label", "x"}});
  EXPECT_EQ(rejoint.corps, R"({"a_mot_de_passe":true,"identifiant":"Nouveau","nom_complet":"Nom Nouveau","ok":true,)"
                           R"("premier_acces":true,"role":"operateur","sel_hex":"sel-c-new"})");
  // A reserved invitation can be joined again until a sign-in consumes it.
  EXPECT_EQ(appeler("POST", "/api/wifi/rejoindre", {{"code", "123456"}}).code, 200);

  // Holds the initial hashes only. The later requests are copies with more fields, and this one is
  // sent again at the end to prove that the old values no longer work.
  const json identite = {{"identifiant", " NOUVEAU "},
                         {"pin_hash_hex", "pin-init"},
                         {"mot_de_passe_hash_hex", "mdp-init"},
                         {"code_invite", "123456"}};
  // Brings a new salt and a new PIN hash but no new password hash, so the request is incomplete.
  auto sans_mdp = identite;
  sans_mdp["nouveau_sel_hex"] = "sel2";
  sans_mdp["nouveau_pin_hash_hex"] = "pin2";
  auto refus = appeler("POST", "/api/wifi/login", sans_mdp);
  EXPECT_EQ(refus.code, 400);
  EXPECT_EQ(refus.donnees()["erreur"],
            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
            "nouveau PIN à 6 chiffres.");
  // The refused request carried "sel2"; the old salt here shows that nothing was applied in part.
  EXPECT_EQ(appeler("GET", "/api/wifi/salt?identifiant=nouveau").donnees()["sel_hex"], "sel-c-new");

  auto complet = sans_mdp;
  complet["nouveau_mdp_hash_hex"] = "mdp2";
  // 101 characters with a two-byte letter at the end, to exercise the cut to 80 checked further
  // down.
  complet["device_label"] = std::string(100, 'x') + "é";
  const auto connecte = appeler("POST", "/api/wifi/login", complet);
  ASSERT_EQ(connecte.code, 200) << connecte.corps;
  const auto donnees = connecte.donnees();
  const auto jeton = donnees["token"].get<std::string>();
  // 64 lower-case hexadecimal digits, which is 32 bytes.
  EXPECT_EQ(jeton.size(), 64u);
  EXPECT_EQ(jeton.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The account sent to the device carries neither the salt nor the hashes. The pull below does
  // hold them, because the main application has to store the new ones.
  EXPECT_FALSE(donnees["compte"].contains("sel_hex"));
  EXPECT_FALSE(donnees["compte"].contains("pin_hash_hex"));
  EXPECT_FALSE(donnees["compte"].contains("mot_de_passe_hash_hex"));
  EXPECT_EQ(donnees["compte"]["premier_acces"], false);
  EXPECT_EQ(donnees["structure"]["nomOrganisme"], "Plomberie du Fleuve");

  EXPECT_EQ(appeler("POST", "/api/wifi/rejoindre", {{"code", "123456"}}).donnees()["erreur"],
            "Cette invitation a déjà été utilisée.");
  EXPECT_EQ(appeler("GET", "/api/wifi/salt?identifiant=nouveau").donnees()["sel_hex"], "sel2");
  // Both old hashes are wrong by now, and the message names the PIN: it is checked before the
  // password.
  EXPECT_EQ(appeler("POST", "/api/wifi/login", identite).donnees()["erreur"], "Code PIN incorrect.");

  // The pull hands over what changed since the last one. The second pull at the end of the test
  // finds comptes_maj null again, so a caller has to keep what it receives.
  const auto tire = runtime->tirer_mutations();
  const auto& compte = tire["comptes_maj"][4];
  EXPECT_EQ(compte["sel_hex"], "sel2");
  EXPECT_EQ(compte["pin_hash_hex"], "pin2");
  EXPECT_EQ(compte["mot_de_passe_hash_hex"], "mdp2");
  EXPECT_EQ(tire["invitations_maj"][0]["statut"], "consommee");
  ASSERT_EQ(tire["sessions"].size(), 1u);
  const auto& session = tire["sessions"][0];
  EXPECT_EQ(session["token"], jeton);
  EXPECT_EQ(session["compte_id"], "c-new");
  EXPECT_EQ(session["role"], "operateur");
  EXPECT_EQ(session["device_label"], std::string(80, 'x'));
  // 24 hours in milliseconds: 24 × 3,600 × 1,000 = 86,400,000.
  EXPECT_EQ(session["expire_le_ms"].get<std::uint64_t>() - session["cree_le_ms"].get<std::uint64_t>(), 86'400'000u);
  EXPECT_EQ(session["revoquee"], false);
  EXPECT_EQ(runtime->tirer_mutations()["comptes_maj"], nullptr);
}

TEST_F(Sessions, RefusDeConnexion) {
  // A PIN hash that is empty or not a string counts as a wrong PIN, not as a malformed request.
  // The password is looked at once the PIN is right, and "mdp-prox" differs from the expected
  // "mdp-prop" in its last letter alone.
  const struct {
    json corps;
    int code;
    std::string erreur;
  } cas[] = {
      {json::object(), 401, "Identifiant introuvable sur l'appareil maître."},
      {{{"identifiant", "parti"}, {"pin_hash_hex", "pin-off"}},
       403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {{{"identifiant", "gest"}, {"pin_hash_hex", ""}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "gest"}, {"pin_hash_hex", 5}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "proprio"}, {"pin_hash_hex", "pin-prop"}}, 401, "Mot de passe incorrect."},
      {{{"identifiant", "proprio"}, {"pin_hash_hex", "pin-prop"}, {"mot_de_passe_hash_hex", "mdp-prox"}},
       401,
       "Mot de passe incorrect."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.corps.dump());
    const auto reponse = appeler("POST", "/api/wifi/login", c.corps);
    EXPECT_EQ(reponse.code, c.code);
    EXPECT_EQ(reponse.donnees(), json({{"ok", false}, {"erreur", c.erreur}}));
  }
  // A body that is not JSON gets the same refusal as the empty object in the first row.
  EXPECT_EQ(
      decouper(echanger(port, "POST /api/wifi/login HTTP/1.1\r\nContent-Length: 5\r\n\r\n{oups")).donnees()["erreur"],
      "Identifiant introuvable sur l'appareil maître.");
  // A password-less account signs in with the PIN alone, and gets the default label.
  ASSERT_FALSE(connecter_compte("GEST", "pin-gest").empty());
  EXPECT_EQ(runtime->etat()["sessions"][0]["device_label"], "Appareil collaborateur");
  // A single session after so many requests: the refused sign-ins left none behind.
  EXPECT_EQ(runtime->tirer_mutations()["sessions"].size(), 1u);
}

// Five failures bring a wait of 30 seconds, and one more failure after it a wait of 60. The count
// belongs to the account and address together, and the test moves the clock by hand instead of
// sleeping.
TEST_F(Sessions, TentativesRepeteesFontAttendreLaPaire) {
  const json mauvais = {{"identifiant", "gest"}, {"pin_hash_hex", "faux"}};
  const json bon = {{"identifiant", "gest"}, {"pin_hash_hex", "pin-gest"}};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(appeler("POST", "/api/wifi/login", mauvais).donnees()["erreur"], "Code PIN incorrect.");
  // Even the right PIN is refused during the wait, so the answer does not reveal whether it was
  // right.
  auto bloque = appeler("POST", "/api/wifi/login", bon);
  EXPECT_EQ(bloque.code, 401);
  EXPECT_EQ(bloque.donnees()["erreur"], "Trop de tentatives de connexion : réessayez dans 30 secondes.");
  // Another account from the same address is not held up.
  EXPECT_FALSE(connecter_compte("lect", "pin-lect").empty());

  // The wait ends at exactly 30,000 ms: this attempt is judged on its PIN again, and its failure
  // opens the longer wait.
  horloge.avancer(30'000);
  EXPECT_EQ(appeler("POST", "/api/wifi/login", mauvais).donnees()["erreur"], "Code PIN incorrect.");
  EXPECT_EQ(appeler("POST", "/api/wifi/login", bon).donnees()["erreur"],
            "Trop de tentatives de connexion : réessayez dans 60 secondes.");
  // 500 ms remain of the 60,000, and the message rounds them up to 1 second rather than showing 0.
  horloge.avancer(59'500);
  EXPECT_EQ(appeler("POST", "/api/wifi/login", bon).donnees()["erreur"],
            "Trop de tentatives de connexion : réessayez dans 1 secondes.");
  horloge.avancer(500);
  EXPECT_EQ(appeler("POST", "/api/wifi/login", bon).code, 200);
  // A success starts the count again.
  for (int i = 0; i < 4; ++i) appeler("POST", "/api/wifi/login", mauvais);
  // Four failures stay below the five that start a wait. Had the earlier ones still counted, this
  // sign-in would be held up.
  EXPECT_EQ(appeler("POST", "/api/wifi/login", bon).code, 200);
}

TEST_F(Sessions, ControleDeSession) {
  const auto jeton = connecter_compte("proprio", "pin-prop", "mdp-prop");
  const auto lire = [&](std::string_view avec) { return appeler("GET", "/api/wifi/snapshot", nullptr, avec); };
  EXPECT_EQ(lire(jeton).code, 200);
  EXPECT_EQ(lire("inconnu").donnees()["erreur"], "Session inconnue ou expirée.");
  // Exactly 300,000 ms without activity is still accepted; the next step goes one millisecond past
  // that limit.
  horloge.avancer(300'000);
  EXPECT_EQ(lire(jeton).code, 200);
  horloge.avancer(300'001);
  const auto inactive = lire(jeton);
  EXPECT_EQ(inactive.code, 401);
  EXPECT_EQ(inactive.donnees()["erreur"], "Session expirée après 5 minutes d'inactivité.");
  // The first refusal also marked the session revoked, so the same token now gets another message,
  // and the session has left the list in the state.
  EXPECT_EQ(lire(jeton).donnees()["erreur"], "Session révoquée par le Propriétaire.");
  EXPECT_EQ(runtime->etat()["sessions"], json::array());

  const auto autre = connecter_compte("proprio", "pin-prop", "mdp-prop");
  runtime->revoquer_session(autre);
  EXPECT_EQ(lire(autre).donnees()["erreur"], "Session révoquée par le Propriétaire.");

  const auto sortant = connecter_compte("proprio", "pin-prop", "mdp-prop");
  EXPECT_EQ(appeler("POST", "/api/wifi/logout", nullptr, sortant).corps, R"({"ok":true})");
  // Signing out answers the same for an unknown or missing token as for a real one, so a device
  // can repeat it without handling an error.
  EXPECT_EQ(appeler("POST", "/api/wifi/logout", nullptr, "inconnu").corps, R"({"ok":true})");
  EXPECT_EQ(appeler("POST", "/api/wifi/logout").corps, R"({"ok":true})");
  EXPECT_EQ(lire(sortant).donnees()["erreur"], "Session révoquée par le Propriétaire.");
}

TEST_F(Sessions, CompteDesactiveParLePrincipal) {
  const auto jeton = connecter_compte("gest", "pin-gest");
  auto snapshot = snapshot_equipe(horloge.maintenant_ms());
  // Index 1 is the account "gest", the one signed in above.
  snapshot["comptes"][1]["actif"] = false;
  ASSERT_TRUE(runtime->maj_snapshot(snapshot.dump()).ok());
  // Applying the snapshot to the running server revokes the session at once: even the first
  // request gets the session message, not the one about the account.
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, jeton).donnees()["erreur"],
            "Session révoquée par le Propriétaire.");
}

TEST_F(Sessions, FichierDEtatPriveEtRechargeAuDemarrage) {
  const auto garde = connecter_compte("proprio", "pin-prop", "mdp-prop");
  const auto sortie = connecter_compte("gest", "pin-gest");
  const auto perimee = connecter_compte("lect", "pin-lect");
  EXPECT_EQ(appeler("POST", "/api/wifi/logout", nullptr, sortie).code, 200);
  // State is written in the background, so reading the file without this wait could show an older
  // content.
  runtime->attendre_ecritures();

  EXPECT_TRUE(lisible_par_le_proprietaire_seul(fichier_etat()));
  auto fichier = lire_fichier(fichier_etat());
  ASSERT_TRUE(fichier.is_object());
  // The signed-out session is still in the file, marked revoked. The order is that of the
  // sign-ins, which is why indexes 1 and 2 are "gest" and "lect".
  EXPECT_EQ(fichier["sessions"].size(), 3u);
  EXPECT_EQ(fichier["sessions"][1]["revoquee"], true);
  EXPECT_EQ(fichier["applied_op_uuids"], json::array());

  // The third session ends its 24 hours a moment after the restart.
  fichier["sessions"][2]["expire_le_ms"] = horloge.maintenant_ms() + 1000;
  // An arbitrary value far from the current one: finding 40 after the restart proves that the file
  // was read.
  fichier["revision"] = 40;
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before the restart.
  std::ofstream(fichier_etat()) << fichier.dump();
  // The state file must be alone in its folder, with no temporary file left behind by the writes.
  for (const auto& entree : std::filesystem::directory_iterator(fichier_etat().parent_path()))
    EXPECT_EQ(entree.path().filename(), "wifi_state.json");

  // The old runtime is destroyed before the new one is made, so the two do not share the state
  // file.
  runtime.reset();
  runtime = creer_runtime();
  demarrer(*runtime);
  EXPECT_EQ(runtime->etat()["revision"], 40);
  // The revoked session is dropped while loading. Its token is therefore unknown below, rather
  // than revoked.
  EXPECT_EQ(runtime->etat()["sessions"].size(), 2u);
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, garde).code, 200);
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, sortie).donnees()["erreur"], "Session inconnue ou expirée.");
  // One millisecond past the shortened end. The session was still valid when loaded, so this
  // refusal comes from the check made at the request.
  horloge.avancer(1001);
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, perimee).donnees()["erreur"],
            "Session expirée (durée maximale de 24 heures atteinte).");

  // A state file that is not JSON is ignored.
  std::ofstream(fichier_etat()) << "{\"sessions\":[";
  // The same object is stopped and started again, so the kept session has to survive in memory
  // although the file cannot be parsed.
  runtime->arreter();
  ASSERT_TRUE(runtime->demarrer(port, "").ok());
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, garde).code, 200);
}

// A state folder that cannot be made: the write says what failed, and the terminal is told,
// instead of the sessions silently living in memory only.
TEST(FichierEtat, UneEcritureImpossibleLeDit) {
  DossierTemporaire donnees;
  // A plain file stands where a folder is needed, so creating the folders below it fails whatever
  // the rights of the user running the tests.
  essais::ecrire_fichier(donnees.chemin() / "KORVEX", "un fichier à la place du dossier");
  const partage::InstantaneEtat instantane{
      donnees.chemin() / "KORVEX" / "com.korvex.siphonix" / "wifi_state.json", {}, {"op-1"}, 3};
  const auto ecrit = partage::ecrire_instantane(instantane);
  ASSERT_FALSE(ecrit.ok());
  const std::string prefixe = "État du partage non enregistré : ";
  EXPECT_EQ(ecrit.erreur().rfind(prefixe, 0), 0u) << ecrit.erreur();
  // Something must follow the fixed prefix, so that the message gives a cause.
  EXPECT_GT(ecrit.erreur().size(), prefixe.size());
  ::testing::internal::CaptureStderr();
  partage::signaler_echec_etat(ecrit);
  // A successful result prints nothing: the captured output equals the single line of the failure
  // above.
  partage::signaler_echec_etat(Rien{});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), ecrit.erreur() + "\n");
}

TEST_F(Sessions, CompteDevenuInactifOuDisparuAvantToutMarquage) {
  const auto gestionnaire = connecter_compte("gest", "pin-gest");
  const auto lecteur = connecter_compte("lect", "pin-lect");
  // The sessions have to be on disk once this returns, since the new runtime can get them from
  // nowhere else.
  runtime.reset();
  runtime = creer_runtime();
  auto snapshot = snapshot_equipe(horloge.maintenant_ms());
  snapshot["comptes"][1]["actif"] = false;
  // Removes "lect" altogether. It comes after the accounts edited above, so their indexes do not
  // move.
  snapshot["comptes"].erase(3);
  // The start applies the snapshot, then reads the sessions back from the file, unmarked.
  auto statut = runtime->demarrer(port_libre(), snapshot.dump());
  ASSERT_TRUE(statut.ok());
  // The request helper uses this member, and the start may have settled on another port than the
  // one asked for.
  port = statut.valeur()["port"].get<std::uint16_t>();
  // Here the session is active and its account is not. The first request is refused because of the
  // account and marks the session revoked, which changes the message of the second.
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, gestionnaire).donnees()["erreur"],
            "Ce compte a été révoqué par le Propriétaire.");
  EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, gestionnaire).donnees()["erreur"],
            "Session révoquée par le Propriétaire.");
  // A session without its account stays as it is: the same refusal each time.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(appeler("GET", "/api/wifi/snapshot", nullptr, lecteur).donnees()["erreur"],
              "Compte collaborateur introuvable.");
}

}  // namespace
}  // namespace korvex::essais
