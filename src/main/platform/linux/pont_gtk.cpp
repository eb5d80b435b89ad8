// The page's bridge to the host: a frozen object whose invoke() posts the JSON text of
// {nom, arguments} on a reply channel; the host answers with a JSON value or rejects with the
// error text.
#include <string>
#include <string_view>

#include "hote_gtk.hpp"
#include "objet_g.hpp"

namespace korvex::plateforme {
namespace {

constexpr const char* nom_canal = "korvexHote";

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
        return poster(JSON.stringify({ nom, arguments: args === undefined ? {} : args }));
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

gboolean recevoir_appel(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse,
                        gpointer donnees) {
  const auto& pont = *static_cast<const Pont*>(donnees);
  const auto& configuration = pont.configuration;
  // A page of another origin (a link followed in the window) never reaches the commands.
  const char* adresse = pont.vue ? webkit_web_view_get_uri(pont.vue) : nullptr;
  if (!adresse || !std::string_view(adresse).starts_with(origine_interface(configuration) + "/")) {
    webkit_script_message_reply_return_error_message(reponse, "Appel refusé : page étrangère à l'application");
    return TRUE;
  }
  g_autofree char* texte = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
  const auto appel = nlohmann::json::parse(texte ? texte : "", nullptr, false);
  if (!appel.is_object() || !appel.contains("nom") || !appel["nom"].is_string()) {
    webkit_script_message_reply_return_error_message(reponse, "Appel invalide : nom de commande manquant");
    return TRUE;
  }
  const auto arguments = appel.value("arguments", nlohmann::json::object());
  const auto resultat = configuration.appeler(appel["nom"].get<std::string>(), arguments);
  if (!resultat) {
    webkit_script_message_reply_return_error_message(reponse, resultat.erreur().c_str());
    return TRUE;
  }
  // Replies are JSON values, never script text.
  const auto json = resultat.valeur().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  ObjetG<JSCValue> valeur(jsc_value_new_from_json(jsc_value_get_context(message), json.c_str()));
  if (!valeur) {
    webkit_script_message_reply_return_error_message(reponse, "Réponse illisible pour la page");
    return TRUE;
  }
  webkit_script_message_reply_return_value(reponse, valeur.get());
  return TRUE;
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

}  // namespace korvex::plateforme
