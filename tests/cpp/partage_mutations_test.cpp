// Mutations from secondary devices, the principal's pulls and snapshots.
#include <thread>

#include "partage_outils.hpp"
#include "reponse.hpp"

namespace korvex::essais {
namespace {

// Drives a server over loopback HTTP as several accounts, then checks the replies, the served
// snapshot and the queue that tirer_mutations hands to the principal. Tests on the fixture start
// from snapshot_equipe, where chantiers holds only r1 at version 5, with the session of gest
// already open. Writes mostly go through muter and reads through lire_snapshot, so what is checked
// is what a phone would receive. The two FileAppliquee tests use no socket: they call traiter
// directly to run more than a thousand operations.
class Mutations : public ServeurEssai {
 protected:
  void SetUp() override {
    ServeurEssai::SetUp();
    // Needs the port that the base SetUp sets when it starts the server, so this login cannot come
    // first.
    gestionnaire = connecter_compte("gest", "pin-gest");
  }

  // An empty jeton is replaced by the token of gest, so this helper cannot send a request without
  // a token. Refus builds its requests by hand for that reason.
  ReponseHttp muter(const json& corps, std::string_view jeton = {}) {
    return appeler("POST", "/api/wifi/mutate", corps, jeton.empty() ? gestionnaire : jeton);
  }

  json lire_snapshot() { return appeler("GET", "/api/wifi/snapshot", nullptr, gestionnaire).donnees(); }

  // The record claims version 9 in every call, so a test that reads back 1, 6 or 8 knows the
  // server worked out the version itself. A null base leaves base_version out of the body instead
  // of sending it as null.
  static json ecriture(std::string op, std::string id, json base = nullptr) {
    json corps = {{"op_uuid", op},
                  {"type", "upsert"},
                  {"table", "chantiers"},
                  {"record", {{"id", id}, {"nom", "Chauffe-eau"}, {"version_enregistrement", 9}}}};
    if (!base.is_null()) corps["base_version"] = base;
    return corps;
  }

  std::string gestionnaire;
};

TEST_F(Mutations, Refus) {
  const auto lecteur = connecter_compte("lect", "pin-lect");
  const auto operateur = connecter_compte("opé", "pin-op", "mdp-op");
  // Well formed on purpose: with the operateur token, only the role can cause the refusal.
  const json suppression = {{"op_uuid", "s1"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "r1"}};
  // The jeton of a case is sent as it stands. An empty one means no Authorization header, because
  // requete leaves the header out.
  const struct {
    json corps;
    std::string jeton;
    int code;
    std::string erreur;
  } cas[] = {
      {ecriture("a", "n1"), lecteur, 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {suppression, operateur, 403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {{{"type", "upsert"}, {"table", "chantiers"}},
       gestionnaire,
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {{{"type", "upsert"}, {"op_uuid", "x"}, {"table", 3}},
       gestionnaire,
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {{{"type", "rename"}, {"op_uuid", "x"}, {"table", "t"}}, gestionnaire, 400, "Type de mutation inconnu."},
      {{{"type", "delete"}, {"op_uuid", "x"}, {"table", "t"}}, gestionnaire, 400, "Identifiant à supprimer manquant."},
      {{{"type", "upsert"}, {"op_uuid", "x"}, {"table", "t"}, {"record", "texte"}},
       gestionnaire,
       400,
       "Enregistrement manquant."},
      {{{"type", "upsert"}, {"op_uuid", "x"}, {"table", "t"}, {"record", {{"id", 4}}}},
       gestionnaire,
       400,
       "Identifiant d'enregistrement manquant."},
      {ecriture("a", "n1"), "", 401, "Jeton de session manquant."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.corps.dump());
    const auto reponse = decouper(echanger(port, requete("POST", "/api/wifi/mutate", c.corps.dump(), c.jeton)));
    EXPECT_EQ(reponse.code, c.code);
    // The whole object is compared, so an extra field in a refusal fails the test as well as a
    // wrong message.
    EXPECT_EQ(reponse.donnees(), json({{"ok", false}, {"erreur", c.erreur}}));
  }
  // Refusals change nothing: the same operation is accepted once its cause is gone.
  EXPECT_EQ(runtime->tirer_mutations()["mutations"], json::array());
  // The operateur refused a deletion above may still write. Operation "a" was turned down twice
  // before, once for the lecteur and once without a token.
  EXPECT_EQ(muter(ecriture("a", "n1"), operateur).code, 200);
}

TEST_F(Mutations, VersionsConflitEtForce) {
  // Read before the refused write: the 409 reply must carry this same number, since a conflict
  // does not advance the revision.
  const auto revision = lire_snapshot()["revision"].get<int>();
  // r1 is stored at version 5 and this write says it was made over 3, hence the conflict.
  const auto conflit = muter(ecriture("o1", "r1", 3));
  EXPECT_EQ(conflit.code, 409);
  const auto stocke = lire_snapshot()["tables"]["chantiers"][0];
  EXPECT_EQ(conflit.donnees(), json({{"ok", false},
                                     {"conflit", true},
                                     {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                     {"current", stocke},
                                     {"revision", revision}}));

  // Reuses the op_uuid of the refused write. A conflict must not mark the operation as applied, or
  // this one would be answered as a repeat, without a record.
  auto force = ecriture("o1", "r1", 3);
  force["force"] = true;
  const auto forcee = muter(force).donnees();
  // 5 + 1: neither the base of 3 nor the 9 inside the record counts. The creation date is the
  // stored one, although the request carries none.
  EXPECT_EQ(forcee["record"]["version_enregistrement"], 6);
  EXPECT_EQ(forcee["record"]["cree_le"], "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(forcee["record"]["op_uuid"], "o1");
  EXPECT_EQ(forcee["record"]["est_formation"], false);
  EXPECT_EQ(forcee["revision"], revision + 1);

  // A base ahead of the stored version is accepted and wins: 6 is stored, 7 is given, and the
  // result is 7 + 1 = 8.
  EXPECT_EQ(muter(ecriture("o2", "r1", 7)).donnees()["record"]["version_enregistrement"], 8);
  // A negative or fractional base raises no conflict and does not count: the stored version simply
  // goes from 8 to 9, then from 9 to 10.
  EXPECT_EQ(muter(ecriture("o3", "r1", -1)).donnees()["record"]["version_enregistrement"], 9);
  EXPECT_EQ(muter(ecriture("o4", "r1", 2.5)).donnees()["record"]["version_enregistrement"], 10);

  // With no stored record the version starts at 1 and both dates are the same instant. The length
  // of 24 is that of a date such as 2026-01-01T00:00:00.000Z.
  const auto nouveau = muter(ecriture("o5", "n1")).donnees()["record"];
  EXPECT_EQ(nouveau["version_enregistrement"], 1);
  EXPECT_EQ(nouveau["cree_le"], nouveau["modifie_le"]);
  EXPECT_EQ(nouveau["cree_le"].get<std::string>().size(), 24u);

  const auto tables = lire_snapshot()["tables"];
  // The accepted writes to r1 replaced it in place, so there are two records, and the new one
  // comes after it.
  EXPECT_EQ(tables["chantiers"].size(), 2u);
  EXPECT_EQ(tables["chantiers"][1]["id"], "n1");
}

TEST_F(Mutations, IdempotenceEtFileDuPrincipal) {
  const auto premiere = muter(ecriture("op-1", "n1")).donnees();
  const auto revision = premiere["revision"].get<int>();
  // Compared as text: the repeat gives no record back, and its revision is still the one the first
  // write produced.
  EXPECT_EQ(muter(ecriture("op-1", "n1")).corps,
            R"({"idempotent":true,"ok":true,"revision":)" + std::to_string(revision) + "}");
  // Made over the version the server held (r1 at 5, then 6): the principal checks it against its own.
  const auto modifiee = muter(ecriture("op-2", "r1", 5)).donnees();
  // A deletion is accepted whether or not the record exists: op-3 removes r1, op-4 names an id the
  // table does not hold.
  ASSERT_EQ(muter({{"op_uuid", "op-3"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "r1"}}).code, 200);
  ASSERT_EQ(muter({{"op_uuid", "op-4"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "absent"}}).code, 200);

  const auto tire = runtime->tirer_mutations();
  // op-2, op-3 and op-4 add one each after op-1. The repeat of op-1 adds nothing, while the
  // deletion of an absent record still counts.
  EXPECT_EQ(tire["revision"], revision + 3);
  // Four entries for five requests: the repeated op-1 is queued once.
  ASSERT_EQ(tire["mutations"].size(), 4u);
  // Takes the mutation by value and adds the two fields the server puts on a queued entry, the
  // account and the device label.
  const auto auteur = [](json mutation) {
    mutation["utilisateur"] = "gest";
    mutation["device_label"] = "Appareil collaborateur";
    return mutation;
  };
  EXPECT_EQ(tire["mutations"][0],
            auteur({{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", "chantiers"}, {"record", premiere["record"]}}));
  EXPECT_EQ(tire["mutations"][1], auteur({{"op_uuid", "op-2"},
                                          {"type", "upsert"},
                                          {"table", "chantiers"},
                                          {"record", modifiee["record"]},
                                          {"base_version", 5}}));
  // The request for op-3 had no base_version. The server filled in 6, the version op-2 had given
  // r1.
  EXPECT_EQ(
      tire["mutations"][2],
      auteur({{"op_uuid", "op-3"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "r1"}, {"base_version", 6}}));
  // No stored record, so no version to report: base_version is absent, not null.
  EXPECT_EQ(tire["mutations"][3],
            auteur({{"op_uuid", "op-4"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "absent"}}));
  EXPECT_EQ(tire["comptes_maj"], nullptr);
  EXPECT_EQ(tire["invitations_maj"], nullptr);
  // Pulling empties the queue but leaves the revision where it was.
  EXPECT_EQ(runtime->tirer_mutations()["mutations"], json::array());
  EXPECT_EQ(runtime->tirer_mutations()["revision"], revision + 3);
}

TEST_F(Mutations, SuppressionsEtTombstones) {
  ASSERT_EQ(muter({{"op_uuid", "d1"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "r1"}}).code, 200);
  // The table is unknown, yet the deletion is accepted and leaves a tombstone. It must not create
  // the table.
  ASSERT_EQ(muter({{"op_uuid", "d2"}, {"type", "delete"}, {"table", "absente"}, {"id", "z"}}).code, 200);
  auto snapshot = lire_snapshot();
  EXPECT_EQ(snapshot["tables"]["chantiers"], json::array());
  EXPECT_FALSE(snapshot["tables"].contains("absente"));
  // The one already in snapshot_equipe, then d1 and d2 in the order they arrived. That is why r1
  // is at index 1.
  ASSERT_EQ(snapshot["tombstones"].size(), 3u);
  const auto& tombstone = snapshot["tombstones"][1];
  EXPECT_EQ(tombstone["table"], "chantiers");
  EXPECT_EQ(tombstone["id"], "r1");
  EXPECT_EQ(tombstone["deleted_by"], "gest");
  EXPECT_EQ(tombstone["deleted_at"].get<std::string>().back(), 'Z');

  // Writing the record again makes it no longer deleted.
  ASSERT_EQ(muter(ecriture("u1", "r1")).code, 200);
  snapshot = lire_snapshot();
  // Only the tombstone of r1 goes. Those of stock and absente stay.
  EXPECT_EQ(snapshot["tombstones"].size(), 2u);
  // The version starts again at 1: the 5 that r1 had before its deletion is not carried over.
  EXPECT_EQ(snapshot["tables"]["chantiers"][0]["version_enregistrement"], 1);
}

TEST_F(Mutations, SuppressionEnAttenteNeCreePasLaTableAbsenteDuSnapshot) {
  ASSERT_EQ(muter({{"op_uuid", "d1"}, {"type", "delete"}, {"table", "chantiers"}, {"id", "r1"}}).code, 200);
  ASSERT_EQ(muter(ecriture("u1", "n1")).code, 200);
  // The principal's next snapshot has neither table yet: the pending upsert brings its own
  // back, the pending deletion has nothing to remove from.
  auto sans = snapshot_equipe(horloge.maintenant_ms());
  // Replaces the whole tables object, so chantiers is really missing from the push and not merely
  // empty.
  sans["tables"] = {{"stock", json::array()}};
  ASSERT_TRUE(runtime->maj_snapshot(sans.dump()).ok());
  auto tables = lire_snapshot()["tables"];
  // stock from the push and chantiers from the pending u1. r1 is in neither, so n1 stands alone in
  // its table.
  EXPECT_EQ(tables.size(), 2u) << tables.dump();
  ASSERT_EQ(tables["chantiers"].size(), 1u);
  EXPECT_EQ(tables["chantiers"][0]["id"], "n1");

  // caisse exists nowhere, neither on the server nor in the push. Applying the pending deletion
  // again must not add it as an empty table.
  ASSERT_EQ(muter({{"op_uuid", "d2"}, {"type", "delete"}, {"table", "caisse"}, {"id", "k1"}}).code, 200);
  ASSERT_TRUE(runtime->maj_snapshot(sans.dump()).ok());
  EXPECT_FALSE(lire_snapshot()["tables"].contains("caisse"));
}

TEST_F(Mutations, SnapshotEcritCommeUnObjetCompact) {
  ASSERT_EQ(muter(ecriture("u1", "n1")).code, 200);
  const auto brut = appeler("GET", "/api/wifi/snapshot", nullptr, gestionnaire).corps;
  auto attendu = json::parse(brut);
  // Parsing and writing again must give the same bytes, so the server's text is exactly what
  // ecrire_json makes of that object.
  EXPECT_EQ(brut, partage::ecrire_json(attendu));
  EXPECT_EQ(attendu["compte"]["identifiant"], "gest");
  // The pushed account has this hash. It must not go out with the account that a snapshot carries.
  EXPECT_FALSE(attendu["compte"].contains("pin_hash_hex"));
  EXPECT_EQ(attendu["structure"]["nomOrganisme"], "Plomberie du Fleuve");
  // A change after a reading is seen by the next one.
  ASSERT_EQ(muter(ecriture("u2", "n2")).code, 200);
  // r1, n1 and n2. A text kept from the reading above would still show two.
  EXPECT_EQ(lire_snapshot()["tables"]["chantiers"].size(), 3u);
}

TEST_F(Mutations, SnapshotDuPrincipalNEcrasePasLesChangementsNonTires) {
  // A first access changes an account; the principal's next snapshot still carries the old one.
  ASSERT_EQ(appeler("POST", "/api/wifi/login",
                    {{"identifiant", "nouveau"},
                     {"pin_hash_hex", "pin-init"},
                     {"mot_de_passe_hash_hex", "mdp-init"},
                     {"nouveau_sel_hex", "sel2"},
                     {"nouveau_pin_hash_hex", "pin2"},
                     {"nouveau_mdp_hash_hex", "mdp2"}})
                .code,
            200);
  // 123456 is the invitation for the account that has just made its first access. Joining changes
  // its state, which the pull below reports as reservee.
  ASSERT_EQ(appeler("POST", "/api/wifi/rejoindre", {{"code", "123456"}}).code, 200);
  ASSERT_EQ(muter(ecriture("u1", "n1")).code, 200);

  auto ancien = snapshot_equipe(horloge.maintenant_ms());
  // Emptied so that n1 can only come from the pending u1, and so that r1 must disappear. caisse
  // shows that the push itself is taken in.
  ancien["tables"]["chantiers"] = json::array();
  ancien["tables"]["caisse"] = {{{"id", "k1"}}};
  ASSERT_TRUE(runtime->maj_snapshot(ancien.dump()).ok());
  // The first access replaced the salt with sel2, while the push still says sel-c-new: a change
  // not yet pulled wins over the principal's list.
  EXPECT_EQ(appeler("GET", "/api/wifi/salt?identifiant=nouveau").donnees()["sel_hex"], "sel2");
  auto tables = lire_snapshot()["tables"];
  ASSERT_EQ(tables["chantiers"].size(), 1u);
  EXPECT_EQ(tables["chantiers"][0]["id"], "n1");
  EXPECT_EQ(tables["caisse"].size(), 1u);

  // The turning point of the test: from here the server has handed its changes over and no longer
  // puts them back on top of a push.
  const auto tire = runtime->tirer_mutations();
  EXPECT_EQ(tire["invitations_maj"][0]["statut"], "reservee");
  // Once pulled, the principal's lists win again.
  ASSERT_TRUE(runtime->maj_snapshot(ancien.dump()).ok());
  EXPECT_EQ(appeler("GET", "/api/wifi/salt?identifiant=nouveau").donnees()["sel_hex"], "sel-c-new");
  // u1 was pulled, so n1 is not added again to the empty table the principal sends.
  EXPECT_EQ(lire_snapshot()["tables"]["chantiers"], json::array());
}

TEST_F(Mutations, ArretEtRedemarrageGardentLaFileEtLesTables) {
  ASSERT_EQ(muter(ecriture("u1", "n1")).code, 200);
  // The same object stops and starts again, so the tables, the queue and even the token of gest
  // must still hold afterwards.
  runtime->arreter();
  ASSERT_TRUE(runtime->demarrer(port, "").ok());
  EXPECT_EQ(lire_snapshot()["tables"]["chantiers"].size(), 2u);
  EXPECT_EQ(muter(ecriture("u1", "n1")).donnees()["idempotent"], true);
  // The repeated u1 was recognised and not queued a second time.
  EXPECT_EQ(runtime->tirer_mutations()["mutations"].size(), 1u);

  // In a later process the applied list comes back from the state file.
  runtime.reset();
  runtime = creer_runtime();
  demarrer(*runtime);
  gestionnaire = connecter_compte("gest", "pin-gest");
  // The new runtime was started on a snapshot without n1, and u1 is still known: the applied list
  // does not depend on the tables.
  EXPECT_EQ(muter(ecriture("u1", "n1")).donnees()["idempotent"], true);
}

// Both clients write over version 5 of r1. Whichever is handled first takes it to 6, so the other
// finds its base too old and gets 409.
TEST_F(Mutations, DeuxEcrituresSimultaneesDUneFiche) {
  std::array<int, 2> codes{};
  std::array<std::thread, 2> clients;
  for (int i = 0; i < 2; ++i) {
    // i is captured by value because the loop changes it while the thread runs. Each thread fills
    // its own slot, and the joins come before the codes are read.
    clients[i] = std::thread([&, i] {
      const auto corps = ecriture("simultane-" + std::to_string(i), "r1", 5).dump();
      codes[i] = decouper(echanger(port, requete("POST", "/api/wifi/mutate", corps, gestionnaire))).code;
    });
  }
  for (auto& client : clients) client.join();
  // Either client may win, so the codes are sorted before they are compared.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::array<int, 2>{200, 409}));
}

TEST(FileAppliquee, MilleDernieresOperationsGardeesApresLesEcritures) {
  HorlogeReglable horloge;
  WifiRuntime runtime(horloge, std::nullopt, std::make_shared<partage::SourceDossier>("/nulle-part"));
  ASSERT_TRUE(runtime.maj_snapshot(snapshot_equipe(horloge.maintenant_ms()).dump()).ok());
  partage::Requete connexion{"POST", "/api/wifi/login", "", "", R"({"identifiant":"gest","pin_hash_hex":"pin-gest"})"};
  const auto jeton = json::parse(runtime.traiter(connexion, "127.0.0.1").corps)["token"].get<std::string>();
  // Carries both id and record so that one body serves both types: an upsert reads record, a
  // deletion reads id.
  const auto muter = [&](const std::string& op, std::string_view type) {
    const json corps = {{"op_uuid", op}, {"type", type}, {"table", "t"}, {"id", "x"}, {"record", {{"id", op}}}};
    return json::parse(runtime.traiter({"POST", "/api/wifi/mutate", "", jeton, corps.dump()}, "127.0.0.1").corps);
  };
  // 1,001 operations, op-0 to op-1000. The last upsert cuts the list to 1,000, which drops op-0.
  for (int i = 0; i <= 1000; ++i) ASSERT_EQ(muter("op-" + std::to_string(i), "upsert")["ok"], true);
  // The oldest operation was cut: it is accepted anew, as a deletion that appends without cutting.
  EXPECT_FALSE(muter("op-0", "delete").contains("idempotent"));
  // The deletion made the list 1,001 long without a cut, so op-1 is still at its head.
  EXPECT_EQ(muter("op-1", "upsert")["idempotent"], true);
  // The next write cuts back to the last 1 000.
  ASSERT_EQ(muter("neuf", "upsert")["ok"], true);
  EXPECT_FALSE(muter("op-2", "upsert").contains("idempotent"));
  EXPECT_EQ(muter("op-0", "upsert")["idempotent"], true);
}

TEST(FileAppliquee, FichierDEtatEcritApresLaCoupe) {
  HorlogeFixe horloge;
  DossierTemporaire donnees;
  {
    WifiRuntime runtime(horloge, donnees.chemin(), std::make_shared<partage::SourceDossier>("/nulle-part"));
    ASSERT_TRUE(runtime.maj_snapshot(snapshot_equipe(horloge.maintenant_ms()).dump()).ok());
    partage::Requete connexion{"POST", "/api/wifi/login", "", "",
                               R"({"identifiant":"gest","pin_hash_hex":"pin-gest"})"};
    const auto jeton = json::parse(runtime.traiter(connexion, "127.0.0.1").corps)["token"].get<std::string>();
    // The same record x is rewritten each time, so only the list of operations grows.
    for (int i = 0; i <= 1000; ++i) {
      const json corps = {
          {"op_uuid", "op-" + std::to_string(i)}, {"type", "upsert"}, {"table", "t"}, {"record", {{"id", "x"}}}};
      ASSERT_EQ(runtime.traiter({"POST", "/api/wifi/mutate", "", jeton, corps.dump()}, "127.0.0.1").code, 200);
    }
  }
  // The file left by the last upsert already holds only the last 1 000 operations.
  std::ifstream flux(donnees.chemin() / "KORVEX" / "com.korvex.siphonix" / "wifi_state.json");
  // With exceptions off, a missing or broken file gives a value that is not an object, and the
  // check below stops the test.
  const auto fichier = json::parse(flux, nullptr, false);
  ASSERT_TRUE(fichier.is_object());
  const auto& appliquees = fichier["applied_op_uuids"];
  ASSERT_EQ(appliquees.size(), 1000u);
  // 1,001 operations less the one cut, in the order they arrived.
  EXPECT_EQ(appliquees.front(), "op-1");
  EXPECT_EQ(appliquees.back(), "op-1000");
}

}  // namespace
}  // namespace korvex::essais
