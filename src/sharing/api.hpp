// What the API routes and the sharing commands do with the sharing state. Every function
// here runs under the runtime's lock.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "etat.hpp"
#include "reponse.hpp"

namespace korvex::partage {

// Consecutive failed PIN or password checks of one account from one address before the
// pair must wait; the wait doubles from the first delay up to the last.
inline constexpr int echecs_avant_attente = 5;
inline constexpr std::int64_t premiere_attente_ms = 30'000;
inline constexpr std::int64_t attente_max_ms = 900'000;

inline constexpr std::uint64_t duree_session_ms = 86'400'000;
inline constexpr std::uint64_t inactivite_max_ms = 300'000;
inline constexpr std::size_t operations_gardees = 1000;

Reponse repondre_info(const EtatPartage& etat);
Reponse repondre_sel(const EtatPartage& etat, std::string_view requete);
Reponse repondre_rejoindre(Contexte contexte, const json& corps);
Reponse repondre_connexion(Contexte contexte, const json& corps, std::string_view pair);
Reponse repondre_snapshot(Contexte contexte, std::string_view jeton);
Reponse repondre_mutation(Contexte contexte, const json& corps, std::string_view jeton);
Reponse repondre_deconnexion(Contexte contexte, std::string_view jeton);

// 64 lowercase hexadecimal digits from the system's cryptographic random source.
std::string nouveau_jeton();

// The session of this token when it may be used now (its activity is then refreshed),
// else the refusal's message.
struct ControleSession {
  const json* compte = nullptr;
  std::string_view refus;
  // The session's device label, named to the principal with each change it pulls.
  std::string appareil;
};
ControleSession controler_session(Contexte contexte, std::string_view jeton);

json sessions_actives(const EtatPartage& etat, std::int64_t maintenant_ms);
void revoquer_session(Contexte contexte, std::string_view jeton);

// Takes what the snapshot carries; the values it replaces are left in `snapshot`, so that
// the caller frees them after releasing the lock.
void appliquer_snapshot(EtatPartage& etat, json& snapshot);
// The same for a push carrying, instead of "tables", "modifications": for each table that
// changed, the splices [start, removed, [records]] that turn the principal's previous version
// into the new one, in order. The served state is then what the whole snapshot would give.
// Splices that do not fit the tables held leave the state as it was: the refusal's text.
std::optional<std::string> appliquer_modifications(EtatPartage& etat, json& modifications);
json tirer_mutations(EtatPartage& etat, std::int64_t maintenant_ms);

// `structure`, `tables` and `tombstones` written once per change.
const std::shared_ptr<const std::string>& snapshot_ecrit(EtatPartage& etat);

}  // namespace korvex::partage
