// Information, salt lookup, joining with an invitation code and signing in.
#include <algorithm>

#include "api.hpp"
#include "fichier_etat.hpp"
#include "messages.hpp"
#include "texte.hpp"

namespace korvex::partage {
namespace {

constexpr std::size_t longueur_max_appareil = 80;

bool est_actif(const json& compte) { return vrai_de(compte, "actif"); }

// The identifier passed in must already be in lower case, since only the stored side is converted
// here. The first match wins, and entries that are not objects are skipped.
template <typename Comptes>
auto* compte_par_identifiant(Comptes& comptes, std::string_view identifiant) {
  // A typed null: it gives the function the return type json* or const json*, following the
  // constness of the array. The expression inside decltype is not evaluated, so an empty array is
  // fine.
  decltype(&*comptes.begin()) trouve = nullptr;
  for (auto& compte : comptes)
    if (compte.is_object() && minuscules(texte_de(compte, "identifiant")) == identifiant) return &compte;
  return trouve;
}

// Both keys are tested on each account in one pass, so list order decides between two candidates,
// not which key matched.
json* compte_de_invitation(EtatPartage& etat, const json& invitation) {
  const auto collaborateur = texte_de(invitation, "collaborateur_id");
  const auto identifiant = minuscules(texte_de(invitation, "identifiant"));
  for (auto& compte : etat.comptes) {
    if (!compte.is_object()) continue;
    if (texte_de(compte, "id") == collaborateur || minuscules(texte_de(compte, "identifiant")) == identifiant)
      return &compte;
  }
  return nullptr;
}

bool a_mot_de_passe(const json& compte) { return !texte_de(compte, "mot_de_passe_hash_hex").empty(); }

// Walks the query pair by pair. In "a=1&identifiant=jo" the first turn sees "a" and cuts up to the
// "&", the second returns "jo". The first occurrence wins, and a name without "=" gives the same
// empty text as an absent one.
std::string valeur_requete(std::string_view requete, std::string_view nom) {
  while (true) {
    const auto et = requete.find('&');
    const auto paire = requete.substr(0, et);
    const auto egal = paire.find('=');
    if (paire.substr(0, egal) == nom)
      return egal == std::string_view::npos ? std::string() : decoder_pourcent(paire.substr(egal + 1));
    if (et == std::string_view::npos) return {};
    requete.remove_prefix(et + 1);
  }
}

// Built from the stored identifier in lower case, so the casing typed by the caller does not start
// a separate count.
std::string cle_tentatives(const json& compte, std::string_view pair) {
  return minuscules(texte_de(compte, "identifiant")) + '\n' + std::string(pair);
}

// A failed check: after enough of them the pair waits, twice as long at each new failure.
void noter_echec(EtatPartage& etat, const std::string& cle, std::int64_t maintenant_ms) {
  // The first failure of a pair creates its entry here, with zero failures and no wait.
  auto& tentatives = etat.tentatives[cle];
  ++tentatives.echecs;
  if (tentatives.echecs < echecs_avant_attente) return;
  std::int64_t attente = premiere_attente_ms;
  // At exactly echecs_avant_attente failures the loop does not run and the first wait applies; two
  // failures later it has doubled twice, to four times that. Testing the limit before each
  // doubling stops the growth however high the count gets, and the min below trims the last step.
  for (int i = echecs_avant_attente; i < tentatives.echecs && attente < attente_max_ms; ++i) attente *= 2;
  tentatives.bloque_jusqu_ms = maintenant_ms + std::min(attente, attente_max_ms);
}

// Keeps the table of failures small: pairs no longer waiting are forgotten first.
void limiter_tentatives(EtatPartage& etat, std::int64_t maintenant_ms) {
  constexpr std::size_t paires_max = 4096;
  if (etat.tentatives.size() < paires_max) return;
  // This also drops pairs still under the threshold, whose wait is 0. If every pair is waiting,
  // the first in key order goes, which leaves room for one new entry.
  std::erase_if(etat.tentatives, [&](const auto& entree) { return entree.second.bloque_jusqu_ms <= maintenant_ms; });
  if (etat.tentatives.size() >= paires_max) etat.tentatives.erase(etat.tentatives.begin());
}

}  // namespace

Reponse repondre_info(const EtatPartage& etat) {
  return reponse_json(200, {{"mode_principal", true},
                            {"app_nom", etat.app_nom},
                            {"app_version", etat.app_version},
                            {"structure_nom", texte_de(etat.structure, "nomOrganisme", "Mon Entreprise")},
                            {"revision", etat.revision}});
}

// Sign-in receives finished hashes, so the client asks for the salt here first. The identifier is
// trimmed and put in lower case as compte_par_identifiant expects.
Reponse repondre_sel(const EtatPartage& etat, std::string_view requete) {
  const auto identifiant = minuscules(rogner(valeur_requete(requete, "identifiant")));
  const auto* compte = compte_par_identifiant(etat.comptes, identifiant);
  if (compte == nullptr) return reponse_erreur(404, messages::identifiant_sel_introuvable);
  if (!est_actif(*compte)) return reponse_erreur(403, messages::compte_sel_revoque);
  return reponse_json(200, {{"ok", true},
                            {"sel_hex", texte_de(*compte, "sel_hex")},
                            {"a_mot_de_passe", a_mot_de_passe(*compte)},
                            {"premier_acces", vrai_de(*compte, "premier_acces")}});
}

// Joining only reserves the invitation and describes its account; no session is opened.
// repondre_connexion marks the code as used once the sign-in succeeds, so a reserved code can be
// presented here again until then.
Reponse repondre_rejoindre(Contexte contexte, const json& corps) {
  auto& etat = contexte.etat;
  const std::string code(rogner(texte_de(corps, "code")));
  json* invitation = nullptr;
  for (auto& candidate : etat.invitations) {
    if (candidate.is_object() && texte_de(candidate, "code") == code) {
      invitation = &candidate;
      break;
    }
  }
  if (invitation == nullptr) return reponse_erreur(404, messages::code_introuvable);
  const auto statut = texte_de(*invitation, "statut");
  if (statut == "consommee") return reponse_erreur(400, messages::invitation_utilisee);
  if (statut == "annulee") return reponse_erreur(400, messages::invitation_annulee);
  // An absent or zero end means no expiry. The comparison is strict: with an end of 1000, the code
  // still works at 1000 and expires at 1001.
  const auto expire = u64_de(*invitation, "expire_le_ms");
  if (expire && *expire != 0 && *expire < static_cast<std::uint64_t>(contexte.maintenant_ms)) {
    (*invitation)["statut"] = "expiree";
    etat.invitations_modifiees = true;
    return reponse_erreur(400, messages::invitation_expiree);
  }
  // The account is checked before the status changes, so a refusal here leaves the invitation as
  // it was.
  const auto* compte = compte_de_invitation(etat, *invitation);
  if (compte == nullptr) return reponse_erreur(404, messages::compte_invitation_introuvable);
  if (!est_actif(*compte)) return reponse_erreur(403, messages::compte_invitation_revoque);
  (*invitation)["statut"] = "reservee";
  etat.invitations_modifiees = true;
  return reponse_json(200, {{"ok", true},
                            {"identifiant", texte_de(*compte, "identifiant")},
                            {"nom_complet", texte_de(*compte, "nom_complet")},
                            {"role", texte_de(*compte, "role", "operateur")},
                            {"premier_acces", vrai_de(*compte, "premier_acces")},
                            {"a_mot_de_passe", a_mot_de_passe(*compte)},
                            {"sel_hex", texte_de(*compte, "sel_hex")}});
}

// Checks run in a fixed order: account, wait, PIN, password, then first-access values. The
// invitation and the session are touched only when all have passed.
Reponse repondre_connexion(Contexte contexte, const json& corps, std::string_view pair) {
  auto& etat = contexte.etat;
  const auto maintenant = contexte.maintenant_ms;
  const auto identifiant = minuscules(rogner(texte_de(corps, "identifiant")));
  const std::string code_invite(rogner(texte_de(corps, "code_invite")));
  // The contains test must come first, because reading a missing key of a const JSON object is
  // undefined behaviour. A missing or non-text label gets the default.
  const auto appareil = corps.contains("device_label") && corps["device_label"].is_string()
                            ? premiers_caracteres(corps["device_label"].get<std::string>(), longueur_max_appareil)
                            : std::string("Appareil collaborateur");

  json* compte = compte_par_identifiant(etat.comptes, identifiant);
  if (compte == nullptr) return reponse_erreur(401, messages::identifiant_introuvable);
  if (!est_actif(*compte)) return reponse_erreur(403, messages::compte_connexion_revoque);

  const auto cle = cle_tentatives(*compte, pair);
  // A waiting pair is turned away before its hashes are compared, so even correct ones are
  // refused, and this try does not lengthen the wait.
  if (const auto trouve = etat.tentatives.find(cle);
      trouve != etat.tentatives.end() && trouve->second.bloque_jusqu_ms > maintenant) {
    // Rounds up to whole seconds: 1500 ms left gives (1500 + 999) / 1000 = 2, and 1 ms gives 1, so
    // the message never announces 0.
    const auto secondes = (trouve->second.bloque_jusqu_ms - maintenant + 999) / 1000;
    return reponse_erreur(401, std::string(messages::trop_de_tentatives) + std::to_string(secondes) +
                                   std::string(messages::trop_de_tentatives_fin));
  }
  const auto pin = texte_de(corps, "pin_hash_hex");
  // An empty hash is refused outright, so it cannot equal the missing hash of an account that has
  // none.
  if (pin.empty() || !egal_temps_constant(pin, texte_de(*compte, "pin_hash_hex"))) {
    // The table is trimmed before the failure is noted; the other way round, a first failure,
    // whose wait is still 0, could be swept away as soon as it was added.
    limiter_tentatives(etat, maintenant);
    noter_echec(etat, cle, maintenant);
    return reponse_erreur(401, messages::pin_incorrect);
  }
  const auto mot_de_passe = texte_de(*compte, "mot_de_passe_hash_hex");
  // An account without a stored password hash signs in with the PIN alone. Failures here count
  // under the same key as PIN failures.
  if (!mot_de_passe.empty() && !egal_temps_constant(texte_de(corps, "mot_de_passe_hash_hex"), mot_de_passe)) {
    limiter_tentatives(etat, maintenant);
    noter_echec(etat, cle, maintenant);
    return reponse_erreur(401, messages::mot_de_passe_incorrect);
  }
  // Cleared only after both checks, so a right PIN with a wrong password keeps adding to the
  // count.
  etat.tentatives.erase(cle);

  // All three values are required before any is stored, because the new hashes replace the old
  // ones together with their salt. A refusal here opens no session.
  if (vrai_de(*compte, "premier_acces")) {
    const auto sel = texte_de(corps, "nouveau_sel_hex");
    const auto nouveau_pin = texte_de(corps, "nouveau_pin_hash_hex");
    const auto nouveau_mdp = texte_de(corps, "nouveau_mdp_hash_hex");
    if (sel.empty() || nouveau_pin.empty() || nouveau_mdp.empty()) return reponse_erreur(400, messages::premier_acces);
    (*compte)["sel_hex"] = sel;
    (*compte)["pin_hash_hex"] = nouveau_pin;
    (*compte)["mot_de_passe_hash_hex"] = nouveau_mdp;
    (*compte)["premier_acces"] = false;
    etat.comptes_modifies = true;
  }

  // A code that matches nothing is ignored and the sign-in goes on.
  if (!code_invite.empty()) {
    for (auto& invitation : etat.invitations) {
      if (invitation.is_object() && texte_de(invitation, "code") == code_invite &&
          texte_de(invitation, "statut") != "consommee") {
        invitation["statut"] = "consommee";
        etat.invitations_modifiees = true;
      }
    }
  }

  SessionPartage session;
  session.token = nouveau_jeton();
  session.compte_id = texte_de(*compte, "id");
  session.identifiant = texte_de(*compte, "identifiant");
  session.nom_complet = texte_de(*compte, "nom_complet");
  session.role = texte_de(*compte, "role", "operateur");
  session.device_label = appareil;
  session.cree_le_ms = static_cast<std::uint64_t>(maintenant);
  session.derniere_activite_ms = session.cree_le_ms;
  session.expire_le_ms = session.cree_le_ms + duree_session_ms;
  etat.sessions.push_back(session);
  // Must follow the push_back, since the call copies the session list as it stands.
  ecrire_fichier_etat(contexte);

  return reponse_json(200, {{"ok", true},
                            {"token", session.token},
                            {"compte", vue_publique(*compte)},
                            {"structure", etat.structure},
                            {"revision", etat.revision}});
}

}  // namespace korvex::partage
