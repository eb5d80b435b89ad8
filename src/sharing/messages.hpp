// Every refusal the sharing server sends, in one place.
#pragma once
#include <string_view>

namespace korvex::partage::messages {

// The accented letters have to reach the program as UTF-8: conflit_version, for one, goes into a
// JSON answer, and nlohmann's writer throws by default on invalid bytes.
inline constexpr std::string_view identifiant_sel_introuvable =
    "Identifiant collaborateur introuvable sur l'appareil maître.";
inline constexpr std::string_view compte_sel_revoque = "Ce compte a été révoqué par le Propriétaire.";
inline constexpr std::string_view code_introuvable = "Code d'invitation introuvable sur l'appareil maître.";
inline constexpr std::string_view invitation_utilisee = "Cette invitation a déjà été utilisée.";
inline constexpr std::string_view invitation_annulee = "Cette invitation a été annulée.";
// The 15 minutes are part of the text, so a change of the invitation's lifetime has to be made
// here too.
inline constexpr std::string_view invitation_expiree =
    "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.";
inline constexpr std::string_view compte_invitation_introuvable = "Compte collaborateur associé introuvable.";
inline constexpr std::string_view compte_invitation_revoque = "Ce compte collaborateur a été révoqué.";
inline constexpr std::string_view identifiant_introuvable = "Identifiant introuvable sur l'appareil maître.";
inline constexpr std::string_view compte_connexion_revoque =
    "Ce compte collaborateur a été révoqué par le Propriétaire.";
inline constexpr std::string_view pin_incorrect = "Code PIN incorrect.";
inline constexpr std::string_view mot_de_passe_incorrect = "Mot de passe incorrect.";
// States the length rules for the password and the PIN in words; they have to stay in step with
// the checks that enforce them.
inline constexpr std::string_view premier_acces =
    "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à 6 "
    "chiffres.";
inline constexpr std::string_view jeton_manquant = "Jeton de session manquant.";
inline constexpr std::string_view session_inconnue = "Session inconnue ou expirée.";
inline constexpr std::string_view session_revoquee = "Session révoquée par le Propriétaire.";
// This limit and the 5 minutes of the next message are fixed text, not computed from the session's
// times.
inline constexpr std::string_view session_24_heures = "Session expirée (durée maximale de 24 heures atteinte).";
inline constexpr std::string_view session_inactive = "Session expirée après 5 minutes d'inactivité.";
inline constexpr std::string_view compte_session_introuvable = "Compte collaborateur introuvable.";
// Same words as compte_sel_revoque but a separate constant: editing one leaves the other as it
// was.
inline constexpr std::string_view compte_session_revoque = "Ce compte a été révoqué par le Propriétaire.";
// Also what an account without a role receives, since repondre_mutation reads a missing role as
// "lecteur".
inline constexpr std::string_view role_lecteur = "Rôle Lecteur : accès strictement en lecture seule.";
// Sent for deletions only; an "operateur" may still add and change records.
inline constexpr std::string_view role_operateur =
    "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.";
// Tested before the type, so a mutation lacking both a table and a known type gets this answer.
inline constexpr std::string_view mutation_incomplete = "Paramètres de mutation incomplets (table/op_uuid).";
inline constexpr std::string_view mutation_inconnue = "Type de mutation inconnu.";
inline constexpr std::string_view suppression_sans_id = "Identifiant à supprimer manquant.";
inline constexpr std::string_view enregistrement_manquant = "Enregistrement manquant.";
inline constexpr std::string_view enregistrement_sans_id = "Identifiant d'enregistrement manquant.";
// Goes out with status 409 and the record held, so the device can show both versions.
inline constexpr std::string_view conflit_version = "Conflit de version : cette fiche a été modifiée ailleurs.";
// Followed by the number of seconds, then trop_de_tentatives_fin.
inline constexpr std::string_view trop_de_tentatives = "Trop de tentatives de connexion : réessayez dans ";
// The leading space matters, as the number is placed directly before it: "dans 30 secondes."
inline constexpr std::string_view trop_de_tentatives_fin = " secondes.";

inline constexpr std::string_view port_impossible = "Impossible d'ouvrir le port Wi-Fi local : ";
inline constexpr std::string_view adresse_indisponible = "Adresse locale indisponible : ";
inline constexpr std::string_view configuration_impossible = "Configuration socket impossible : ";
inline constexpr std::string_view snapshot_invalide = "Snapshot JSON invalide : ";
// Returned when the "modifications" member is absent or is not an object.
inline constexpr std::string_view modifications_illisibles = "Modifications du snapshot illisibles";
// The table's name is appended. When this is returned, nothing of the push has been applied.
inline constexpr std::string_view modifications_decalees =
    "Modifications du snapshot qui ne correspondent pas aux enregistrements tenus pour la table ";
// Told on the terminal: the sessions then live in memory only.
inline constexpr std::string_view etat_non_ecrit = "État du partage non enregistré : ";

}  // namespace korvex::partage::messages
