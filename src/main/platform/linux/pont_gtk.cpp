// The page's bridge to the host on WebKitGTK: a channel whose messages are answered one by
// one; the host fulfils with the JSON value or rejects with the error text.
#include <string>
#include <string_view>

#include "hote_gtk.hpp"
#include "objet_g.hpp"
#include "platform/pont.hpp"

namespace korvex::plateforme {
namespace {

// The script looks this name up in messageHandlers and the signal carries it as its detail, so
// registration, connection and script must all use this same constant.
constexpr const char* nom_canal = "korvexHote";

namespace messages_pont {
constexpr std::string_view nom_manquant = "Appel invalide : nom de commande manquant";
constexpr std::string_view reponse_illisible = "Réponse illisible pour la page";
}  // namespace messages_pont

// Answers on every path, since the page's promise settles only through this reply: a value when
// the command succeeded, an error message otherwise. TRUE tells WebKit that the reply is handled.
gboolean recevoir_appel(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse,
                        gpointer donnees) {
  const auto& pont = *static_cast<const Pont*>(donnees);
  IssueAppel issue{false, std::string(messages_pont::nom_manquant)};
  // The published object always posts JSON text, but a page can post to the channel directly. An
  // object posted that way gets the page's refusal if there is one, else the missing-name error
  // set above.
  if (jsc_value_is_string(message)) {
    g_autofree char* texte = jsc_value_to_string(message);
    issue = traiter_appel(pont.configuration, pont.etat, texte ? texte : "");
  } else if (auto refus = refus_appel(pont.configuration, pont.etat)) {
    issue = {false, *refus};
  }
  if (issue.ok) {
    // The value must be built in the context the message came from. The holder drops this
    // function's reference once the reply is sent.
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
  auto& etat = static_cast<Pont*>(donnees)->etat;
  switch (evenement) {
    case WEBKIT_LOAD_STARTED:
    case WEBKIT_LOAD_REDIRECTED:
      // A redirect also lands here, so calls stay refused through the whole chain until a commit
      // or the end of the load.
      etat.navigation_en_cours = true;
      break;
    case WEBKIT_LOAD_COMMITTED: {
      const char* adresse = webkit_web_view_get_uri(vue);
      // Copied because WebKit owns the string. A null address becomes empty, which refus_appel
      // rejects.
      etat.adresse_engagee = adresse ? adresse : "";
      etat.navigation_en_cours = false;
      break;
    }
    case WEBKIT_LOAD_FINISHED:
      // After a failed load the previous page stays.
      etat.navigation_en_cours = false;
      break;
  }
}

}  // namespace

// The signal keeps a bare pointer to pont, so pont must outlive the content manager's signals.
void installer_pont(WebKitUserContentManager* contenu, Pont& pont) {
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nom_canal, nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + nom_canal;
  g_signal_connect(contenu, signal.c_str(), G_CALLBACK(recevoir_appel), &pont);

  const auto source = script_pont(pont.configuration.noms_pont, transport_canal_avec_reponse(nom_canal));
  const auto motif = origine_interface(pont.configuration) + "/*";
  const char* pages[] = {motif.c_str(), nullptr};
  PossedeG<WebKitUserScript, webkit_user_script_unref> script(
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, pages, nullptr));
  webkit_user_content_manager_add_script(contenu, script.get());
}

void suivre_navigation(WebKitWebView* vue, Pont& pont) {
  g_signal_connect(vue, "load-changed", G_CALLBACK(changement_chargement), &pont);
}

}  // namespace korvex::plateforme
