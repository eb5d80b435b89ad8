// Mutations from secondary devices, the principal's snapshots and its pulls.
#include <set>
#include <vector>

#include "api.hpp"
#include "fichier_etat.hpp"
#include "messages.hpp"
#include "texte.hpp"

namespace korvex::partage {
namespace {

// A table that is not a list cannot hold records: it becomes an empty list.
json& table_liste(json& tables, const std::string& nom) {
  // The lookup creates a missing table, so a caller that must tell an absent table from an empty
  // one has to use find before calling this.
  auto& table = tables[nom];
  if (!table.is_array()) table = json::array();
  return table;
}

// A numeric id never matches, even with the same digits: 7 is not "7".
bool a_id(const json& element, std::string_view id) {
  if (!element.is_object()) return false;
  const auto trouve = element.find("id");
  return trouve != element.end() && trouve->is_string() && trouve->get_ref<const std::string&>() == id;
}

// A template so that a const table gives a const pointer. The pointer aims into the array and is
// no longer valid once elements are added or removed.
template <typename Table>
auto element_par_id(Table& table, std::string_view id) -> decltype(&*table.begin()) {
  for (auto& element : table)
    if (a_id(element, id)) return &element;
  return nullptr;
}

void retirer_par_id(json& table, std::string_view id) {
  // Throws when the table is not an array, so callers test that first. Every element with the id
  // is removed, whereas ranger replaces only the first.
  auto& liste = table.get_ref<json::array_t&>();
  std::erase_if(liste, [&](const json& element) { return a_id(element, id); });
}

// A known record is replaced where it stands and keeps its position; a new one goes to the end.
// The id is copied out before the record is moved.
void ranger(json& table, json enregistrement) {
  const auto id = texte_de(enregistrement, "id");
  if (auto* existant = element_par_id(table, id))
    *existant = std::move(enregistrement);
  else
    table.push_back(std::move(enregistrement));
}

void retirer_tombstones(EtatPartage& etat, std::string_view table, std::string_view id) {
  if (!etat.tombstones.is_array()) etat.tombstones = json::array();
  auto& liste = etat.tombstones.get_ref<json::array_t&>();
  std::erase_if(liste, [&](const json& t) { return texte_de(t, "table") == table && texte_de(t, "id") == id; });
}

// The pending mutations of one table, or of every table when `seule` is null.
void reappliquer_en_attente(EtatPartage& etat, const std::string* seule = nullptr) {
  // Replayed in order of arrival, which decides the outcome: an upsert then a deletion of the same
  // id leaves no record, the reverse leaves one. As records are matched by id, replaying an upsert
  // twice adds no duplicate.
  for (const auto& mutation : etat.en_attente) {
    const auto table = texte_de(mutation, "table");
    if (table.empty() || (seule != nullptr && table != *seule)) continue;
    if (texte_de(mutation, "type") == "upsert") {
      ranger(table_liste(etat.tables, table), mutation.value("record", json::object()));
    } else if (auto trouve = etat.tables.find(table); trouve != etat.tables.end() && trouve->is_array()) {
      // A deletion has nothing to remove from a table the principal no longer sends.
      retirer_par_id(*trouve, texte_de(mutation, "id"));
    }
  }
}

// The version a record takes when written: one above both the version held (none for a new
// record) and the version the writer had read. The application stamps with its twin,
// versionSuivante.
std::uint64_t version_suivante(std::optional<std::uint64_t> courante = std::nullopt,
                               std::optional<std::uint64_t> base = std::nullopt) {
  // With version 3 held and 3 read, the result is 4; with 3 held and 5 read, 6; a new record gets
  // 1.
  return std::max(courante.value_or(0), base.value_or(0)) + 1;
}

bool en_attente_sur(const EtatPartage& etat, std::string_view table) {
  for (const auto& mutation : etat.en_attente)
    if (texte_de(mutation, "table") == table) return true;
  return false;
}

// Before a phone's change touches a table: the principal's version is kept aside, once per push.
void garder_table_poussee(EtatPartage& etat, const std::string& table) {
  // Later changes return here, because the served table already contains a phone's change and is
  // no longer the principal's version.
  if (etat.tables_poussees.contains(table)) return;
  const auto trouve = etat.tables.find(table);
  // An empty optional records that the principal had no such table, which differs from having sent
  // an empty one.
  etat.tables_poussees.emplace(table, trouve == etat.tables.end() ? std::nullopt : std::optional<json>(*trouve));
}

// The served table from the principal's version and the changes still pending on it; the
// version stays kept only while some are pending.
void recomposer_table(EtatPartage& etat, const std::string& table, std::optional<json> poussee, json& remplaces) {
  // The entry is erased as well as moved from: a moved-from value is null, and would stay behind
  // as a table when the principal has none.
  if (auto trouve = etat.tables.find(table); trouve != etat.tables.end()) {
    remplaces.push_back(std::move(*trouve));
    etat.tables.erase(trouve);
  }
  if (!en_attente_sur(etat, table)) {
    etat.tables_poussees.erase(table);
    if (poussee) etat.tables[table] = std::move(*poussee);
    return;
  }
  // Two separate values are needed here: the served one receives the pending changes, the kept one
  // must stay as the principal sent it. Hence a copy first and the move after it.
  if (poussee) etat.tables[table] = *poussee;
  etat.tables_poussees[table] = std::move(poussee);
  reappliquer_en_attente(etat, &table);
}

// Scans from the newest, where a retried operation is most likely to be. An op_uuid is recognised
// only while it remains in the list, which accepter shortens.
bool deja_appliquee(const EtatPartage& etat, std::string_view op_uuid) {
  for (auto it = etat.operations_appliquees.rbegin(); it != etat.operations_appliquees.rend(); ++it)
    if (*it == op_uuid) return true;
  return false;
}

// Only an upsert cuts the applied list, before the file is written.
void accepter(Contexte& contexte, const std::string& op_uuid, json en_attente, bool couper) {
  // Last step of both kinds of change, called once the tables and tombstones are already altered,
  // so the file is written from the complete new state. The revision rises here, so callers build
  // their answer afterwards to report the new number.
  auto& etat = contexte.etat;
  etat.operations_appliquees.push_back(op_uuid);
  // A loop, because deletions add without cutting: with a full list, three deletions followed by
  // an upsert leave four entries to drop.
  if (couper)
    while (etat.operations_appliquees.size() > operations_gardees) etat.operations_appliquees.pop_front();
  etat.en_attente.push_back(std::move(en_attente));
  ++etat.revision;
  etat.snapshot_ecrit.reset();
  ecrire_fichier_etat(contexte);
}

// Who made a change, as the principal is told with it when it pulls.
struct Auteur {
  // Holds references only, so both strings must outlive it; repondre_mutation keeps them as locals
  // until the answer is built.
  const std::string& utilisateur;
  const std::string& appareil;
};

// The pending mutation: with the version of the record the change was made over (none when the
// server held no such record), so that the principal applies it only over that same version.
json mutation_en_attente(json mutation, const Auteur& auteur, std::optional<std::uint64_t> version_base) {
  mutation["utilisateur"] = auteur.utilisateur;
  mutation["device_label"] = auteur.appareil;
  if (version_base) mutation["base_version"] = *version_base;
  return mutation;
}

// Deleting an id that is not held still succeeds: it leaves a tombstone and a pending deletion,
// without a base_version.
Reponse supprimer(Contexte& contexte, const json& corps, const std::string& table, const std::string& op_uuid,
                  const Auteur& auteur) {
  auto& etat = contexte.etat;
  const auto id = texte_de(corps, "id");
  if (id.empty()) return reponse_erreur(400, messages::suppression_sans_id);
  garder_table_poussee(etat, table);
  std::optional<std::uint64_t> version_base;
  if (auto trouve = etat.tables.find(table); trouve != etat.tables.end() && trouve->is_array()) {
    // Read before the removal below, which would leave the pointer aimed at a record that is gone.
    // A record without a version counts as 1.
    if (const auto* existant = element_par_id(*trouve, id))
      version_base = u64_de(*existant, "version_enregistrement").value_or(1);
    retirer_par_id(*trouve, id);
  }
  // Removes an earlier tombstone for the same record, so repeated deletions leave one entry with
  // the latest instant.
  retirer_tombstones(etat, table, id);
  etat.tombstones.push_back({{"table", table},
                             {"id", id},
                             {"deleted_at", instant_iso(contexte.maintenant_ms)},
                             {"deleted_by", auteur.utilisateur}});
  accepter(contexte, op_uuid,
           mutation_en_attente({{"op_uuid", op_uuid}, {"type", "delete"}, {"table", table}, {"id", id}}, auteur,
                               version_base),
           false);
  return reponse_json(200, {{"ok", true}, {"revision", etat.revision}});
}

Reponse ranger_enregistrement(Contexte& contexte, const json& corps, const std::string& table,
                              const std::string& op_uuid, const Auteur& auteur) {
  auto& etat = contexte.etat;
  const auto trouve = corps.find("record");
  if (trouve == corps.end() || !trouve->is_object()) return reponse_erreur(400, messages::enregistrement_manquant);
  json enregistrement = *trouve;
  const auto id = texte_de(enregistrement, "id");
  if (id.empty()) return reponse_erreur(400, messages::enregistrement_sans_id);

  const auto maintenant = instant_iso(contexte.maintenant_ms);
  // Looked up without being made, so the principal's version kept below is the true one.
  auto liste = etat.tables.find(table);
  // Points into the served table, so everything needed from the old record is read before ranger
  // overwrites it below.
  const json* existant = liste != etat.tables.end() && liste->is_array() ? element_par_id(*liste, id) : nullptr;
  std::uint64_t version = version_suivante();
  std::string cree_le = maintenant;
  std::optional<std::uint64_t> version_base;
  if (existant != nullptr) {
    const auto courante = u64_de(*existant, "version_enregistrement").value_or(1);
    version_base = courante;
    const auto base = u64_de(corps, "base_version");
    // With version 4 held, a base of 3 is a conflict and nothing is changed. A base of 4, no base
    // at all, or a base of 3 with "force" is accepted as version 5.
    if (base && !vrai_de(corps, "force") && *base < courante) {
      return reponse_json(409, {{"ok", false},
                                {"conflit", true},
                                {"erreur", messages::conflit_version},
                                {"current", *existant},
                                {"revision", etat.revision}});
    }
    version = version_suivante(courante, base);
    cree_le = texte_de(*existant, "cree_le", maintenant);
  }
  // These members replace whatever the device sent under the same names; the creation instant
  // comes from the record held, when there is one.
  enregistrement["version_enregistrement"] = version;
  enregistrement["op_uuid"] = op_uuid;
  enregistrement["cree_le"] = cree_le;
  enregistrement["modifie_le"] = maintenant;
  enregistrement["est_formation"] = false;
  // Has to come before table_liste, which would create the table and make it look as if the
  // principal had sent it.
  garder_table_poussee(etat, table);
  ranger(table_liste(etat.tables, table), enregistrement);
  // Writing a record again after its deletion brings it back, so its tombstone must go, or it
  // would be both present and listed as deleted.
  retirer_tombstones(etat, table, id);
  accepter(contexte, op_uuid,
           mutation_en_attente({{"op_uuid", op_uuid}, {"type", "upsert"}, {"table", table}, {"record", enregistrement}},
                               auteur, version_base),
           true);
  return reponse_json(200, {{"ok", true}, {"record", std::move(enregistrement)}, {"revision", etat.revision}});
}

}  // namespace

Reponse repondre_mutation(Contexte contexte, const json& corps, std::string_view jeton) {
  const auto controle = controler_session(contexte, jeton);
  if (controle.compte == nullptr) return reponse_erreur(401, controle.refus);
  // A missing role gives the fewest rights, that of a reader.
  const auto role = texte_de(*controle.compte, "role", "lecteur");
  const auto utilisateur = texte_de(*controle.compte, "identifiant", "collab");
  const Auteur auteur{utilisateur, controle.appareil};
  const auto type = texte_de(corps, "type");
  if (role == "lecteur") return reponse_erreur(403, messages::role_lecteur);
  if (type == "delete" && role == "operateur") return reponse_erreur(403, messages::role_operateur);
  const auto table = texte_de(corps, "table");
  const auto op_uuid = texte_de(corps, "op_uuid");
  if (table.empty() || op_uuid.empty()) return reponse_erreur(400, messages::mutation_incomplete);
  // Tested after the session and the role but before any change, so a repeated request alters
  // nothing and gets the current revision, without the record.
  if (deja_appliquee(contexte.etat, op_uuid))
    return reponse_json(200, {{"ok", true}, {"idempotent", true}, {"revision", contexte.etat.revision}});
  if (type == "delete") return supprimer(contexte, corps, table, op_uuid, auteur);
  if (type == "upsert") return ranger_enregistrement(contexte, corps, table, op_uuid, auteur);
  return reponse_erreur(400, messages::mutation_inconnue);
}

namespace {

// Every member but the tables, as a whole snapshot gives them.
void appliquer_champs(EtatPartage& etat, json& snapshot) {
  // Values are swapped, not copied: the push ends up holding the old ones, and must not be read
  // afterwards as what was received.
  const auto prendre_texte = [&](const char* cle, std::string& cible) {
    if (auto trouve = snapshot.find(cle); trouve != snapshot.end() && trouve->is_string())
      std::swap(cible, trouve->get_ref<std::string&>());
  };
  prendre_texte("app_nom", etat.app_nom);
  prendre_texte("app_version", etat.app_version);
  prendre_texte("identifiant_paquet", etat.identifiant_paquet);
  if (auto trouve = snapshot.find("structure"); trouve != snapshot.end() && trouve->is_object())
    std::swap(etat.structure, *trouve);

  // While the accounts hold changes the principal has not pulled, its pushed accounts are ignored,
  // since they would undo those changes. tirer_mutations clears the flag.
  if (!etat.comptes_modifies) {
    if (auto trouve = snapshot.find("comptes"); trouve != snapshot.end() && trouve->is_array())
      std::swap(etat.comptes, *trouve);
    for (auto& session : etat.sessions) {
      const json* compte = nullptr;
      for (const auto& candidat : etat.comptes) {
        if (candidat.is_object() && texte_de(candidat, "id") == session.compte_id) {
          compte = &candidat;
          break;
        }
      }
      // Revokes when the account is gone or "actif" is not true. Nothing here clears the mark, so
      // reactivating an account does not revive its sessions.
      if (compte == nullptr || !vrai_de(*compte, "actif")) session.revoquee = true;
    }
  }
  if (!etat.invitations_modifiees) {
    if (auto trouve = snapshot.find("invitations"); trouve != snapshot.end() && trouve->is_array())
      std::swap(etat.invitations, *trouve);
  }
  if (auto trouve = snapshot.find("tombstones"); trouve != snapshot.end() && trouve->is_array())
    std::swap(etat.tombstones, *trouve);
}

// One splice: [2, 1, [a, b]] removes the element at index 2 and puts a and b in its place. The
// pointer aims into the push, which must stay in place until the splice is applied.
struct Raccord {
  std::size_t debut = 0;
  std::size_t retires = 0;
  json* inseres = nullptr;
};

// The splices of one table, checked against its length before any is applied.
std::optional<std::vector<Raccord>> lire_raccords(json& liste, std::size_t taille) {
  if (!liste.is_array()) return std::nullopt;
  std::vector<Raccord> raccords;
  for (auto& element : liste) {
    if (!element.is_array() || element.size() != 3 || !element[0].is_number_unsigned() ||
        !element[1].is_number_unsigned() || !element[2].is_array())
      return std::nullopt;
    const auto debut = element[0].get<std::uint64_t>(), retires = element[1].get<std::uint64_t>();
    // Subtracting avoids the overflow that debut + retires could have, and the first test keeps
    // the subtraction from going below zero. Positions refer to the list as the previous splice
    // left it: from length 5, [1, 2, [x]] gives 4, so the next may start at 4 at most.
    if (debut > taille || retires > taille - debut) return std::nullopt;
    taille = taille - retires + element[2].size();
    raccords.push_back({debut, retires, &element[2]});
  }
  return raccords;
}

}  // namespace

void appliquer_snapshot(EtatPartage& etat, json& snapshot) {
  appliquer_champs(etat, snapshot);
  if (auto trouve = snapshot.find("tables"); trouve != snapshot.end() && trouve->is_object()) {
    std::swap(etat.tables, *trouve);
    // The versions kept belonged to the previous push. They are taken again from the new tables
    // before the pending changes are replayed, as the replay alters those tables.
    etat.tables_poussees.clear();
    for (const auto& mutation : etat.en_attente) {
      const auto table = texte_de(mutation, "table");
      if (!table.empty()) garder_table_poussee(etat, table);
    }
    reappliquer_en_attente(etat);
  }
  ++etat.revision;
  etat.snapshot_ecrit.reset();
}

std::optional<std::string> appliquer_modifications(EtatPartage& etat, json& modifications) {
  auto trouve = modifications.find("modifications");
  if (trouve == modifications.end() || !trouve->is_object()) return std::string(messages::modifications_illisibles);
  // The principal's previous version of a table: kept aside when a phone changed it since.
  const auto precedente = [&](const std::string& table) -> const json* {
    // A kept entry without a value yields null, so the table counts as empty and its first splice
    // can only insert at 0.
    if (auto gardee = etat.tables_poussees.find(table); gardee != etat.tables_poussees.end())
      return gardee->second ? &*gardee->second : nullptr;
    auto servie = etat.tables.find(table);
    return servie == etat.tables.end() ? nullptr : &*servie;
  };
  std::map<std::string, std::vector<Raccord>> raccords;
  // All splices are checked in this loop before anything is altered, so a refused push leaves the
  // state as it was.
  for (auto& [table, liste] : trouve->items()) {
    const json* avant = precedente(table);
    auto lus = lire_raccords(liste, avant != nullptr && avant->is_array() ? avant->size() : 0);
    if (!lus) return std::string(messages::modifications_decalees) + table;
    raccords.emplace(table, std::move(*lus));
  }
  appliquer_champs(etat, modifications);
  // Names are copied because recomposer_table erases entries of tables_poussees, which would break
  // a loop over it. Tables kept aside without a splice are included, so that changes already
  // pulled give way to the principal's version.
  std::set<std::string> a_recomposer;
  for (const auto& [table, _] : raccords) a_recomposer.insert(table);
  for (const auto& [table, _] : etat.tables_poussees) a_recomposer.insert(table);
  // What the tables held before is left in the push, freed by the caller after the lock.
  json remplaces = json::array();
  for (const auto& table : a_recomposer) {
    std::optional<json> poussee;
    // The moved-from entry stays in the map until recomposer_table replaces or erases it.
    if (auto gardee = etat.tables_poussees.find(table); gardee != etat.tables_poussees.end())
      poussee = std::move(gardee->second);
    else if (auto servie = etat.tables.find(table); servie != etat.tables.end())
      poussee = std::move(*servie);
    if (auto lus = raccords.find(table); lus != raccords.end()) {
      if (!poussee || !poussee->is_array()) poussee = json::array();
      auto& liste = poussee->get_ref<json::array_t&>();
      for (auto& raccord : lus->second) {
        // On [a, b, c, d], the splice [1, 2, [x]] erases b and c; suite then points at d, and
        // inserting before it gives [a, x, d].
        const auto debut = liste.begin() + static_cast<std::ptrdiff_t>(raccord.debut);
        const auto suite = liste.erase(debut, debut + static_cast<std::ptrdiff_t>(raccord.retires));
        auto& inseres = raccord.inseres->get_ref<json::array_t&>();
        liste.insert(suite, std::make_move_iterator(inseres.begin()), std::make_move_iterator(inseres.end()));
      }
    }
    recomposer_table(etat, table, std::move(poussee), remplaces);
  }
  modifications["remplaces"] = std::move(remplaces);
  ++etat.revision;
  etat.snapshot_ecrit.reset();
  return std::nullopt;
}

json tirer_mutations(EtatPartage& etat, std::int64_t maintenant_ms) {
  // Empties the queue in the same step, so the next pull does not repeat these mutations. The
  // served tables and the applied list are untouched: devices still see their changes, and a retry
  // is still recognised.
  json mutations = std::exchange(etat.en_attente, json::array());
  // Null tells the principal that the accounts did not change, which an empty list would not.
  // Clearing the flag lets its next push replace them again.
  json comptes_maj = nullptr;
  if (etat.comptes_modifies) {
    etat.comptes_modifies = false;
    comptes_maj = etat.comptes;
  }
  json invitations_maj = nullptr;
  if (etat.invitations_modifiees) {
    etat.invitations_modifiees = false;
    invitations_maj = etat.invitations;
  }
  return {{"mutations", std::move(mutations)},
          {"comptes_maj", std::move(comptes_maj)},
          {"invitations_maj", std::move(invitations_maj)},
          {"sessions", sessions_actives(etat, maintenant_ms)},
          {"revision", etat.revision}};
}

}  // namespace korvex::partage
