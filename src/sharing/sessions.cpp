// Session tokens, the session check, reading the snapshot, logging out and revoking.
#include <array>
#include <stdexcept>

#include "alea.hpp"
#include "api.hpp"
#include "fichier_etat.hpp"
#include "messages.hpp"
#include "texte.hpp"

namespace korvex::partage {
namespace {

// A last activity later than the clock counts as 0 ms idle: with activity at 5000 and now at 4000,
// the unsigned subtraction would wrap to a huge value and end the session.
std::uint64_t inactivite(const SessionPartage& session, std::uint64_t maintenant) {
  return session.derniere_activite_ms > maintenant ? 0 : maintenant - session.derniere_activite_ms;
}

}  // namespace

// Gives 64 hex digits from 32 random bytes, and throws when the random source fails rather than
// return a token of zeros.
std::string nouveau_jeton() {
  std::array<unsigned char, 32> octets{};
  if (auto rempli = remplir_aleatoire(octets); !rempli) throw std::runtime_error(rempli.erreur());
  return hexadecimal(octets.data(), octets.size());
}

// Callers test compte for null; refus then holds the reason. The pointer aims into etat.comptes,
// so it must be used under the same lock, before the accounts change.
ControleSession controler_session(Contexte contexte, std::string_view jeton) {
  if (jeton.empty()) return {nullptr, messages::jeton_manquant};
  auto& etat = contexte.etat;
  const auto maintenant = static_cast<std::uint64_t>(contexte.maintenant_ms);
  SessionPartage* session = nullptr;
  for (auto& candidate : etat.sessions) {
    if (egal_temps_constant(candidate.token, jeton)) {
      session = &candidate;
      break;
    }
  }
  if (session == nullptr) return {nullptr, messages::session_inconnue};
  if (session->revoquee) return {nullptr, messages::session_revoquee};
  if (session->expire_le_ms < maintenant) {
    // Marking the session keeps it refused even if the clock later goes back.
    session->revoquee = true;
    return {nullptr, messages::session_24_heures};
  }
  if (inactivite(*session, maintenant) > inactivite_max_ms) {
    session->revoquee = true;
    return {nullptr, messages::session_inactive};
  }
  const json* compte = nullptr;
  for (const auto& candidat : etat.comptes) {
    if (candidat.is_object() && texte_de(candidat, "id") == session->compte_id) {
      compte = &candidat;
      break;
    }
  }
  // The session is not revoked here: it works again if a later snapshot brings the account back.
  if (compte == nullptr) return {nullptr, messages::compte_session_introuvable};
  if (!vrai_de(*compte, "actif")) {
    session->revoquee = true;
    return {nullptr, messages::compte_session_revoque};
  }
  session->derniere_activite_ms = maintenant;
  return {compte, {}, session->device_label};
}

// Read only: a session past its limits is left out of the list but not marked revoked.
json sessions_actives(const EtatPartage& etat, std::int64_t maintenant_ms) {
  const auto maintenant = static_cast<std::uint64_t>(maintenant_ms);
  json liste = json::array();
  for (const auto& session : etat.sessions) {
    if (!session.revoquee && session.expire_le_ms > maintenant && inactivite(session, maintenant) <= inactivite_max_ms)
      liste.push_back(session_en_json(session));
  }
  return liste;
}

// Needs the state's lock. The file is written even when no token matches.
void revoquer_session(Contexte contexte, std::string_view jeton) {
  for (auto& session : contexte.etat.sessions)
    if (egal_temps_constant(session.token, jeton)) session.revoquee = true;
  ecrire_fichier_etat(contexte);
}

// A pointer already set is returned as is, so changes to the three parts show only once it has
// been reset. The text starts with a comma and ends with the closing brace because it completes
// the object opened by repondre_snapshot.
const std::shared_ptr<const std::string>& snapshot_ecrit(EtatPartage& etat) {
  if (!etat.snapshot_ecrit) {
    std::string texte;
    texte += ",\"structure\":";
    texte += ecrire_json(etat.structure);
    texte += ",\"tables\":";
    texte += ecrire_json(etat.tables);
    texte += ",\"tombstones\":";
    texte += ecrire_json(etat.tombstones);
    texte += '}';
    // Equal text keeps the former pointer: CacheSnapshot finds its entries by pointer, so the
    // compressed copy is reused.
    if (etat.snapshot_dernier && *etat.snapshot_dernier == texte) {
      etat.snapshot_ecrit = etat.snapshot_dernier;
    } else {
      etat.snapshot_ecrit = std::make_shared<const std::string>(std::move(texte));
      etat.snapshot_dernier = etat.snapshot_ecrit;
    }
  }
  return etat.snapshot_ecrit;
}

Reponse repondre_snapshot(Contexte contexte, std::string_view jeton) {
  const auto controle = controler_session(contexte, jeton);
  if (controle.compte == nullptr) return reponse_erreur(401, controle.refus);
  // Keys in ascending byte order: compte, ok, revision, then the shared part.
  Reponse reponse{200, std::string(type_json), {}, snapshot_ecrit(contexte.etat)};
  // CacheSnapshot::adapter looks for the text from "ok" to "revision" to leave the revision out of
  // its validator; change both together.
  reponse.corps = "{\"compte\":" + ecrire_json(vue_publique(*controle.compte)) +
                  ",\"ok\":true,\"revision\":" + std::to_string(contexte.etat.revision);
  return reponse;
}

// Logging out can be repeated: an empty or unknown token also gets a 200.
Reponse repondre_deconnexion(Contexte contexte, std::string_view jeton) {
  if (!jeton.empty()) {
    for (auto& session : contexte.etat.sessions)
      if (egal_temps_constant(session.token, jeton)) session.revoquee = true;
  }
  ecrire_fichier_etat(contexte);
  return reponse_json(200, {{"ok", true}});
}

}  // namespace korvex::partage
