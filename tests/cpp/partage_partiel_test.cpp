// A push of the changed tables only: what the server then serves is byte for byte what the
// whole snapshot would have given, after each kind of write, with the phones' changes pending,
// pulled, or on a table the principal does not keep.
#include "partage_outils.hpp"

namespace korvex::essais {
namespace {

// Sends the same phone changes to two servers, gives one the principal's whole snapshots and the
// other only the changed tables, then compares their raw replies. Each Cas states one write of the
// principal twice, as full tables and as splices, and the two must describe the same result. The
// test calls muter, then tirer if the case asks for it, then pousser, with comparer after each
// stage. A last test sends splices that do not fit and checks that the served bytes stay the same.
json fiche(std::string id, std::string nom, int version = 1) {
  return {{"id", id}, {"nom", nom}, {"version_enregistrement", version}, {"cree_le", "2026-01-01T00:00:00.000Z"}};
}

// Sends no base_version, so these writes do not meet a version conflict. The name contains op,
// which tells apart two writes to one record.
json ecriture(std::string op, std::string table, std::string id) {
  return {{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", {{"id", id}, {"nom", "Téléphone " + op}}}};
}

json suppression(std::string op, std::string table, std::string id) {
  return {{"op_uuid", op}, {"type", "delete"}, {"table", table}, {"id", id}};
}

struct Cas {
  const char* nom;
  // Phone changes sent before the push, and whether the principal pulled them first.
  std::vector<json> avant;
  // Decides who wins at the push: changes already pulled are the principal's to include or leave
  // out, the others must be put back on top of what it sends.
  bool tirees;
  // The principal's tables and tombstones after its writes, and the splices that say the same.
  json tables;
  json tombstones;
  // For each table, a list of splices: position, number of records removed, records inserted.
  // Positions count in the table as the earlier splices left it: over r1 alone, a0 goes in at 0,
  // so z9 goes in at 2 to come last.
  json modifications;
};

// One server fed whole snapshots, one fed only what changed, same phones, same clock.
void PrintTo(const Cas& cas, std::ostream* sortie) { *sortie << cas.nom; }

class DeuxServeurs : public ServeurEssai {
 protected:
  void SetUp() override {
    ServeurEssai::SetUp();
    ReglagesServeur reglages;
    reglages.adresse_ecoute = "127.0.0.1";
    // Shares the clock and the pages with the first server but has its own state folder, so
    // neither can read the other's state.
    partiel = std::make_unique<WifiRuntime>(
        horloge, donnees_partiel.chemin(), std::make_shared<partage::SourceDossier>(pages.chemin() / "dist"), reglages);
    auto statut = partiel->demarrer(port_libre(), snapshot_equipe(horloge.maintenant_ms()).dump());
    ASSERT_TRUE(statut.ok()) << statut.erreur();
    port_partiel = statut.valeur()["port"].get<std::uint16_t>();
    jeton = connecter_compte("gest", "pin-gest");
    // connecter_compte and appeler go to port, so swapping the two numbers sends them to the
    // second server. The second swap must follow, or later calls would reach the wrong one.
    std::swap(port, port_partiel);
    jeton_partiel = connecter_compte("gest", "pin-gest");
    std::swap(port, port_partiel);
  }

  // Sent to both servers; both must answer alike.
  void muter(const json& corps) {
    const auto entier = appeler("POST", "/api/wifi/mutate", corps, jeton);
    std::swap(port, port_partiel);
    const auto seul = appeler("POST", "/api/wifi/mutate", corps, jeton_partiel);
    std::swap(port, port_partiel);
    // Only the codes are compared here. The effect of the change is compared by comparer.
    ASSERT_EQ(entier.code, seul.code) << entier.corps << seul.corps;
  }

  // Empties both queues, so it also changes what the next push keeps. The comparison shows that
  // both servers had queued the same changes.
  void tirer() { EXPECT_EQ(runtime->tirer_mutations()["mutations"], partiel->tirer_mutations()["mutations"]); }

  // Takes the port as an argument, so no swap is needed, and returns the whole reply, headers
  // included.
  std::string lire(std::uint16_t vers, const std::string& avec) {
    return echanger(vers, requete("GET", "/api/wifi/snapshot", "", avec));
  }

  void pousser(const json& tables, const json& tombstones, const json& modifications) {
    auto entier = snapshot_equipe(horloge.maintenant_ms());
    entier["tables"] = tables;
    entier["tombstones"] = tombstones;
    ASSERT_TRUE(runtime->maj_snapshot(entier.dump()).ok());
    auto partielle = snapshot_equipe(horloge.maintenant_ms());
    // Only the tables are replaced by splices. Accounts, invitations, structure and tombstones are
    // still sent whole, as in the full snapshot.
    partielle.erase("tables");
    partielle["tombstones"] = tombstones;
    partielle["modifications"] = modifications;
    const auto poussee = partiel->maj_partielle(partielle.dump());
    ASSERT_TRUE(poussee.ok()) << poussee.erreur();
  }

  void comparer(const char* quand) {
    const auto attendu = lire(port, jeton);
    // Checked first, because two identical error replies would otherwise pass as equal.
    ASSERT_EQ(decouper(attendu).code, 200) << attendu;
    EXPECT_EQ(lire(port_partiel, jeton_partiel), attendu) << quand;
  }

  DossierTemporaire donnees_partiel;
  std::unique_ptr<WifiRuntime> partiel;
  std::uint16_t port_partiel = 0;
  std::string jeton, jeton_partiel;
};

class PousseePartielle : public DeuxServeurs, public ::testing::WithParamInterface<Cas> {};

// Splices start from the tables of snapshot_equipe, so r1 must stay equal to the record given
// there. In the last case no table is pushed, yet bidon must disappear from the partial server as
// it does from the other: the principal pulled u4 and does not keep that table.
std::vector<Cas> cas_de_poussee() {
  const json r1 = {
      {"id", "r1"}, {"version_enregistrement", 5}, {"cree_le", "2026-01-01T00:00:00.000Z"}, {"nom", "Forage"}};
  const json tombe = {
      {"table", "stock"}, {"id", "vieux"}, {"deleted_at", "2026-01-02T00:00:00.000Z"}, {"deleted_by", "gest"}};
  const json tombe_r1 = {
      {"table", "chantiers"}, {"id", "r1"}, {"deleted_at", "2026-01-03T00:00:00.000Z"}, {"deleted_by", "gest"}};
  return {
      {"création",
       {},
       false,
       {{"chantiers", {r1, fiche("r2", "Pompe")}}, {"stock", json::array()}},
       {tombe},
       {{"chantiers", {{1, 0, {fiche("r2", "Pompe")}}}}}},
      {"modification",
       {},
       false,
       {{"chantiers", {fiche("r1", "Forage profond", 6)}}, {"stock", json::array()}},
       {tombe},
       {{"chantiers", {{0, 1, {fiche("r1", "Forage profond", 6)}}}}}},
      {"suppression et tombstone, table vidée",
       {},
       false,
       {{"chantiers", json::array()}, {"stock", json::array()}},
       {tombe, tombe_r1},
       {{"chantiers", {{0, 1, json::array()}}}}},
      {"nouvelle table et plusieurs raccords",
       {},
       false,
       {{"chantiers", {fiche("a0", "Avant"), r1, fiche("z9", "Après")}},
        {"stock", json::array()},
        {"caisse", {fiche("k1", "Vente")}}},
       {tombe},
       {{"chantiers", {{0, 0, {fiche("a0", "Avant")}}, {2, 0, {fiche("z9", "Après")}}}},
        {"caisse", {{0, 0, {fiche("k1", "Vente")}}}}}},
      {"changement du téléphone tiré puis écrit par le principal, un autre en attente",
       {ecriture("u1", "chantiers", "n1"), suppression("s1", "chantiers", "r1")},
       true,
       {{"chantiers", {fiche("n1", "Téléphone u1", 2)}}, {"stock", json::array()}},
       {tombe, tombe_r1},
       {{"chantiers", {{0, 1, {fiche("n1", "Téléphone u1", 2)}}}}}},
      {"changements en attente, non tirés, sur une table non poussée",
       {ecriture("u2", "stock", "s9"), ecriture("u3", "chantiers", "r1")},
       false,
       {{"chantiers", {r1, fiche("r3", "Chauffe-eau")}}, {"stock", json::array()}},
       {tombe},
       {{"chantiers", {{1, 0, {fiche("r3", "Chauffe-eau")}}}}}},
      {"table que le principal ne tient pas, tirée puis oubliée",
       {ecriture("u4", "bidon", "b1"), suppression("s2", "stock", "absent")},
       true,
       {{"chantiers", {r1}}, {"stock", json::array()}},
       {tombe},
       json::object()},
  };
}

TEST_P(PousseePartielle, ServiOctetPourOctetCommeLeSnapshotEntier) {
  const auto& c = GetParam();
  for (const auto& mutation : c.avant) muter(mutation);
  // Compared before the push too, so a difference that comes from the phones' changes is not
  // blamed on the splices.
  comparer("après les changements des téléphones");
  if (c.tirees) tirer();
  pousser(c.tables, c.tombstones, c.modifications);
  comparer("après la poussée");
  // What the servers keep aside must hold for the next change and the next push too.
  muter(ecriture("apres", "chantiers", "x1"));
  comparer("après un nouveau changement");
  // The principal's tables have not changed since the last push, so the partial one has no splice.
  // x1 has not been pulled and must remain on both servers.
  pousser(c.tables, c.tombstones, json::object());
  comparer("après une poussée sans table");
}

// Test names may hold only letters, digits and underscores, so the index is used: the names of the
// cases have spaces and accents.
INSTANTIATE_TEST_SUITE_P(ChaqueEcriture, PousseePartielle, ::testing::ValuesIn(cas_de_poussee()),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

TEST_F(DeuxServeurs, RaccordsQuiNeCorrespondentPasRefusesSansRienChanger) {
  const auto avant = lire(port_partiel, jeton_partiel);
  // chantiers holds one record, so position 2 or 3 and a removal of 2 are out of range, and a
  // second removal of 1 finds the table empty. Others have a negative count, a missing third
  // element or the wrong type. Where a good splice for stock comes with a bad one for chantiers,
  // neither may be applied.
  const json refus[] = {
      {{"modifications", {{"chantiers", {{2, 0, json::array()}}}}}},
      {{"modifications", {{"chantiers", {{0, 2, json::array()}}}}}},
      {{"modifications", {{"chantiers", {{0, 1, json::array()}, {0, 1, json::array()}}}}}},
      {{"modifications", {{"chantiers", {{0, -1, json::array()}}}}}},
      {{"modifications", {{"chantiers", {{0, 0}}}}}},
      {{"modifications", {{"chantiers", json::object()}}}},
      {{"modifications", {{"stock", {{0, 0, {fiche("s", "ok")}}}}, {"chantiers", {{3, 0, json::array()}}}}}},
      {{"structure", json::object()}},
      json::array(),
  };
  for (const auto& modifications : refus) {
    const auto poussee = partiel->maj_partielle(modifications.dump());
    EXPECT_FALSE(poussee.ok()) << modifications.dump();
    // Read again after each refusal, so a push applied in part before it failed would show here.
    EXPECT_EQ(lire(port_partiel, jeton_partiel), avant) << modifications.dump();
  }
  // Text that is not JSON must come back as a failed status, like the others.
  EXPECT_FALSE(partiel->maj_partielle("{").ok());
}

}  // namespace
}  // namespace korvex::essais
