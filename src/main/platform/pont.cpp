/*
 * Decides what a page's message may do and builds the answer, leaving the transport to its
 * callers. A call goes through traiter_appel, which checks the page, the size and the JSON shape
 * before it runs the configured command. On a numbered channel, lire_appel_numerote unwraps the
 * message first and reponse_numerotee wraps the outcome afterwards. Calls and new-window requests
 * share one gate, refus_appel, which reads an EtatPont that the caller must keep current as loads
 * start, commit and fail. Only SuiviMoteur remembers anything between calls.
 */
#include "pont.hpp"

#include <exception>

namespace korvex::plateforme {
namespace {

namespace messages_pont {
constexpr std::string_view page_etrangere = "Appel refusé : page étrangère à l'application";
constexpr std::string_view navigation = "Appel refusé : navigation en cours";
constexpr std::string_view trop_volumineux = "Appel refusé : message trop volumineux";
constexpr std::string_view illisible = "Appel invalide : message JSON illisible";
constexpr std::string_view nom_manquant = "Appel invalide : nom de commande manquant";
constexpr std::string_view impossible = "Appel impossible : ";
}  // namespace messages_pont

using nlohmann::json;

// Replies are JSON values, never script text; texts from the system may hold bytes that are
// not UTF-8.
std::string ecrire(const json& valeur) { return valeur.dump(-1, ' ', false, json::error_handler_t::replace); }

// The checks run from cheapest to dearest, and the page's right to call comes first, so a refused
// page's text is never parsed.
IssueAppel executer_appel(const ConfigurationHote& configuration, const EtatPont& etat, std::string_view texte) {
  if (auto refus = refus_appel(configuration, etat)) return {false, *refus};
  // This counts UTF-8 bytes, while the page's own check counts UTF-16 units: a text full of "é"
  // weighs twice as much here and can pass there yet be refused here.
  if (texte.size() > taille_max_appel) return {false, std::string(messages_pont::trop_volumineux)};
  const auto appel = json::parse(texte, nullptr, false);
  // A lone surrogate, for one, makes text that JSON.stringify writes and no UTF-8 reader takes.
  if (appel.is_discarded()) return {false, std::string(messages_pont::illisible)};
  // The order matters: reading a missing key of a const json object with [] is undefined, so
  // contains must come before it.
  if (!appel.is_object() || !appel.contains("nom") || !appel["nom"].is_string()) {
    return {false, std::string(messages_pont::nom_manquant)};
  }
  // The empty object stands in only for an absent key; an explicit null reaches the command as
  // null.
  const auto arguments = appel.value("arguments", json::object());
  const auto resultat = configuration.appeler(appel["nom"].get<std::string>(), arguments);
  if (!resultat) return {false, resultat.erreur()};
  return {true, ecrire(resultat.valeur())};
}

}  // namespace

std::string origine_interface(const ConfigurationHote& configuration) {
  return configuration.schema + "://" + configuration.hote_interface;
}

std::optional<std::string> refus_appel(const ConfigurationHote& configuration, const EtatPont& etat) {
  // A page of another origin (a link followed in the window) never reaches the host, and while
  // a load is under way the caller may be the page that is leaving.
  if (etat.navigation_en_cours) return std::string(messages_pont::navigation);
  if (!etat.adresse_engagee.starts_with(origine_interface(configuration) + "/")) {
    return std::string(messages_pont::page_etrangere);
  }
  return std::nullopt;
}

// Also catches what the command itself throws, so callers get an IssueAppel to send back instead
// of an exception crossing toolkit callbacks.
IssueAppel traiter_appel(const ConfigurationHote& configuration, const EtatPont& etat, std::string_view appel) {
  try {
    return executer_appel(configuration, etat, appel);
  } catch (const std::exception& erreur) {
    return {false, std::string(messages_pont::impossible) + erreur.what()};
  }
}

// The transport is pasted ahead of the object, inside the same function, so poster stays out of
// the page's globals. Names and error text go through dump() to become quoted literals. Oversized
// or unserialisable calls give a rejected promise, so invoke does not throw for them.
std::string script_pont(const std::vector<std::string>& noms_globaux, std::string_view transport) {
  return std::string(R"JS((() => {
  'use strict';
)JS") + std::string(transport) +
         R"JS(
  const pont = Object.freeze({
    invoke(nom, args) {
      try {
        // JSON text: what the host reads is exactly what JSON can carry; the rest throws here.
        const texte = JSON.stringify({ nom, arguments: args === undefined ? {} : args });
        if (texte.length > )JS" +
         std::to_string(taille_max_appel) + R"JS() return Promise.reject(new Error()JS" +
         json(messages_pont::trop_volumineux).dump() + R"JS());
        return poster(texte);
      } catch (erreur) {
        return Promise.reject(erreur);
      }
    },
  });
  for (const nom of )JS" +
         json(noms_globaux).dump() + R"JS() {
    Object.defineProperty(window, nom, { value: pont, enumerable: false, writable: false, configurable: false });
  }
})();
)JS";
}

// postMessage is bound once, when the script runs, and its own promise serves as the reply.
std::string transport_canal_avec_reponse(std::string_view nom_canal) {
  return "  const canal = window.webkit.messageHandlers[" + json(nom_canal).dump() +
         "];\n  const poster = canal.postMessage.bind(canal);\n";
}

// The call's text is inserted unquoted, so it travels as a nested object: the third call goes as
// {"korvexAppel":3,"appel":{...}}. An entry leaves the map before its promise settles, so a
// repeated or unknown number is ignored.
std::string transport_messages_numerotes() {
  return R"JS(  const canal = window.chrome.webview;
  const envoyer = canal.postMessage.bind(canal);
  const enAttente = new Map();
  let dernier = 0;
  canal.addEventListener('message', (evenement) => {
    const reponse = evenement.data;
    if (reponse === null || typeof reponse !== 'object' || !enAttente.has(reponse.korvexAppel)) return;
    const suite = enAttente.get(reponse.korvexAppel);
    enAttente.delete(reponse.korvexAppel);
    if (reponse.ok === true) suite.tenir(reponse.valeur);
    else suite.rompre(new Error(String(reponse.erreur)));
  });
  const poster = (texte) =>
    new Promise((tenir, rompre) => {
      dernier += 1;
      enAttente.set(dernier, { tenir, rompre });
      envoyer('{"korvexAppel":' + dernier + ',"appel":' + texte + '}');
    });
)JS";
}

std::optional<AppelNumerote> lire_appel_numerote(std::string_view message) {
  // The envelope adds 25 characters plus the number's digits, so a call of the largest size still
  // fits.
  if (message.size() > taille_max_appel + 64) return std::nullopt;
  const auto enveloppe = json::parse(message, nullptr, false);
  if (!enveloppe.is_object()) return std::nullopt;
  const auto numero = enveloppe.find("korvexAppel");
  const auto appel = enveloppe.find("appel");
  if (numero == enveloppe.end() || !numero->is_number_integer() || appel == enveloppe.end()) return std::nullopt;
  // The inner value is written back as text because traiter_appel parses it itself; its shape is
  // judged there, not here.
  return AppelNumerote{numero->get<std::int64_t>(), ecrire(*appel)};
}

std::string reponse_numerotee(std::int64_t numero, const IssueAppel& issue) {
  json reponse{{"korvexAppel", numero}, {"ok", issue.ok}};
  if (issue.ok) {
    // A success text is already JSON; parsing it back makes the page receive a value rather than a
    // quoted string.
    reponse["valeur"] = json::parse(issue.texte, nullptr, false);
  } else {
    reponse["erreur"] = issue.texte;
  }
  return ecrire(reponse);
}

std::string script_evenement(std::string_view nom, const json* detail) {
  // Written as JSON, the name and the detail are valid JavaScript literals, so quotes in them
  // cannot end the expression early.
  const auto nom_ecrit = ecrire(json(std::string(nom)));
  if (detail == nullptr) return "window.dispatchEvent(new CustomEvent(" + nom_ecrit + "));";
  return "window.dispatchEvent(new CustomEvent(" + nom_ecrit + ", { detail: " + ecrire(*detail) + " }));";
}

// A refused request never reaches the opener, but it still yields the event, with ok false and the
// same text as the notice.
IssueNouvelleFenetre nouvelle_fenetre(const ConfigurationHote& configuration, const EtatPont& etat,
                                      const std::string& adresse) {
  Resultat<Rien> ouverte = Rien{};
  if (auto refus = refus_appel(configuration, etat)) {
    ouverte = Erreur{*refus};
  } else {
    ouverte = configuration.ouvrir_externe(adresse);
  }
  json detail{{"ok", ouverte.ok()}, {"url", adresse}};
  if (!ouverte) detail["message"] = ouverte.erreur();
  IssueNouvelleFenetre issue;
  if (!ouverte) issue.avis = ouverte.erreur();
  issue.script = script_evenement(configuration.evenement_ouverture, &detail);
  return issue;
}

std::optional<std::string> chemin_demande(const ConfigurationHote& configuration, std::string_view adresse) {
  const auto origine = origine_interface(configuration);
  if (!adresse.starts_with(origine)) return std::nullopt;
  adresse.remove_prefix(origine.size());
  if (adresse.empty()) return std::string("/");
  if (adresse.front() != '/') return std::nullopt;
  // Cut before decoding, so an escaped "%3F" remains a question mark within the path: "/a%3Fb?x=1"
  // gives "/a?b".
  adresse = adresse.substr(0, adresse.find_first_of("?#"));
  std::string chemin;
  for (std::size_t i = 0; i < adresse.size(); ++i) {
    if (adresse[i] != '%') {
      chemin += adresse[i];
      continue;
    }
    const auto chiffre = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Two digits must follow the sign: "/a%4" has size 4 with "%" at 2, so it is rejected.
    if (i + 2 >= adresse.size()) return std::nullopt;
    const int haut = chiffre(adresse[i + 1]);
    const int bas = chiffre(adresse[i + 2]);
    // A NUL would cut the path short of what the page asked for.
    if (haut < 0 || bas < 0 || (haut == 0 && bas == 0)) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter A. Decoding happens once: "%2541" yields "%41".
    chemin += static_cast<char>(haut * 16 + bas);
    i += 2;
  }
  return chemin;
}

// Times need only share one clock. Stops at 0 and 59,999 ms give Recharger then Abandonner; had
// the second come at 60,000 it would reload again and become the new reference. After giving up,
// each further stop returns Rien.
SuiteArret SuiviMoteur::arret(std::int64_t maintenant_ms) {
  constexpr std::int64_t minute_ms = 60'000;
  if (abandonne_) return SuiteArret::Rien;
  const bool recent = dernier_ms_ && maintenant_ms - *dernier_ms_ < minute_ms;
  dernier_ms_ = maintenant_ms;
  if (recent) {
    abandonne_ = true;
    return SuiteArret::Abandonner;
  }
  return SuiteArret::Recharger;
}

}  // namespace korvex::plateforme
