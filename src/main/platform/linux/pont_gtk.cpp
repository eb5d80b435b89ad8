// The page's bridge to the host: a frozen object whose invoke() posts the JSON text of
// {nom, arguments} on a reply channel; the host answers with a JSON value or rejects with the
// error text.
#include <exception>
#include <string>
#include <string_view>

#include "hote_gtk.hpp"
#include "objet_g.hpp"

namespace korvex::plateforme {
namespace {

constexpr const char* nom_canal = "korvexHote";

// The largest call, in characters of its JSON text: a file of about 96 MiB once in base64.
constexpr std::size_t taille_max_appel = 128u * 1024 * 1024;

namespace messages_pont {
constexpr std::string_view page_etrangere = "Appel refusé : page étrangère à l'application";
constexpr std::string_view navigation = "Appel refusé : navigation en cours";
constexpr std::string_view trop_volumineux = "Appel refusé : message trop volumineux";
constexpr std::string_view illisible = "Appel invalide : message JSON illisible";
constexpr std::string_view nom_manquant = "Appel invalide : nom de commande manquant";
constexpr std::string_view impossible = "Appel impossible : ";
constexpr std::string_view reponse_illisible = "Réponse illisible pour la page";
}  // namespace messages_pont

// Published before any script of the page runs; the page cannot replace or change it.
std::string script_pont(const std::vector<std::string>& noms_globaux) {
  return std::string(R"JS((() => {
  'use strict';
  const canal = window.webkit.messageHandlers[)JS") +
         nlohmann::json(nom_canal).dump() + R"JS(];
  const poster = canal.postMessage.bind(canal);
  const pont = Object.freeze({
    invoke(nom, args) {
      try {
        // JSON text: what the host reads is exactly what JSON can carry; the rest throws here.
        const texte = JSON.stringify({ nom, arguments: args === undefined ? {} : args });
        if (texte.length > )JS" +
         std::to_string(taille_max_appel) + R"JS() return Promise.reject(new Error()JS" +
         nlohmann::json(messages_pont::trop_volumineux).dump() + R"JS());
        return poster(texte);
      } catch (erreur) {
        return Promise.reject(erreur);
      }
    },
  });
  for (const nom of )JS" +
         nlohmann::json(noms_globaux).dump() + R"JS() {
    Object.defineProperty(window, nom, { value: pont, enumerable: false, writable: false, configurable: false });
  }
})();
)JS";
}

std::string origine_interface(const ConfigurationHote& configuration) {
  return configuration.schema + "://" + configuration.hote_interface;
}

// The reply to one call: a JSON text to fulfil with, or an error text to reject with.
struct Issue {
  bool ok = false;
  std::string texte;
};

Issue traiter_appel(const Pont& pont, JSCValue* message) {
  const auto& configuration = pont.configuration;
  if (auto refus = refus_appel(pont)) return {false, *refus};
  if (!jsc_value_is_string(message)) return {false, std::string(messages_pont::nom_manquant)};
  g_autofree char* texte = jsc_value_to_string(message);
  const std::string_view appel_texte = texte ? texte : "";
  if (appel_texte.size() > taille_max_appel) return {false, std::string(messages_pont::trop_volumineux)};
  const auto appel = nlohmann::json::parse(appel_texte, nullptr, false);
  // A lone surrogate, for one, makes text that JSON.stringify writes and no UTF-8 reader takes.
  if (appel.is_discarded()) return {false, std::string(messages_pont::illisible)};
  if (!appel.is_object() || !appel.contains("nom") || !appel["nom"].is_string()) {
    return {false, std::string(messages_pont::nom_manquant)};
  }
  const auto arguments = appel.value("arguments", nlohmann::json::object());
  const auto resultat = configuration.appeler(appel["nom"].get<std::string>(), arguments);
  if (!resultat) return {false, resultat.erreur()};
  // Replies are JSON values, never script text.
  return {true, resultat.valeur().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

gboolean recevoir_appel(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse,
                        gpointer donnees) {
  Issue issue;
  // Nothing a page sends may end the process: a failure to allocate becomes the call's error.
  try {
    issue = traiter_appel(*static_cast<const Pont*>(donnees), message);
  } catch (const std::exception& erreur) {
    issue = {false, std::string(messages_pont::impossible) + erreur.what()};
  }
  if (issue.ok) {
    ObjetG<JSCValue> valeur(jsc_value_new_from_json(jsc_value_get_context(message), issue.texte.c_str()));
    if (valeur) {
      webkit_script_message_reply_return_value(reponse, valeur.get());
      return TRUE;
    }
    issue = {false, std::string(messages_pont::reponse_illisible)};
  }
  webkit_script_message_reply_return_error_message(reponse, issue.texte.c_str());
  return TRUE;
}

void changement_chargement(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer donnees) {
  auto& pont = *static_cast<Pont*>(donnees);
  switch (evenement) {
    case WEBKIT_LOAD_STARTED:
    case WEBKIT_LOAD_REDIRECTED:
      pont.navigation_en_cours = true;
      break;
    case WEBKIT_LOAD_COMMITTED: {
      const char* adresse = webkit_web_view_get_uri(vue);
      pont.adresse_engagee = adresse ? adresse : "";
      pont.navigation_en_cours = false;
      break;
    }
    case WEBKIT_LOAD_FINISHED:
      // After a failed load the previous page stays.
      pont.navigation_en_cours = false;
      break;
  }
}

}  // namespace

void installer_pont(WebKitUserContentManager* contenu, Pont& pont) {
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nom_canal, nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + nom_canal;
  g_signal_connect(contenu, signal.c_str(), G_CALLBACK(recevoir_appel), &pont);

  const auto source = script_pont(pont.configuration.noms_pont);
  const auto motif = origine_interface(pont.configuration) + "/*";
  const char* pages[] = {motif.c_str(), nullptr};
  PossedeG<WebKitUserScript, webkit_user_script_unref> script(
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, pages, nullptr));
  webkit_user_content_manager_add_script(contenu, script.get());
}

std::optional<std::string> refus_appel(const Pont& pont) {
  // A page of another origin (a link followed in the window) never reaches the host, and while
  // a load is under way the caller may be the page that is leaving.
  if (pont.navigation_en_cours) return std::string(messages_pont::navigation);
  if (!pont.adresse_engagee.starts_with(origine_interface(pont.configuration) + "/")) {
    return std::string(messages_pont::page_etrangere);
  }
  return std::nullopt;
}

void suivre_navigation(WebKitWebView* vue, Pont& pont) {
  g_signal_connect(vue, "load-changed", G_CALLBACK(changement_chargement), &pont);
}

}  // namespace korvex::plateforme
