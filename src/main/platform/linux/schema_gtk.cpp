// The interface served to the web view through the custom scheme.
#include <libsoup/soup.h>

#include <string>

#include "hote_gtk.hpp"
#include "objet_g.hpp"

namespace korvex::plateforme {
namespace {

void liberer_corps(gpointer corps) { delete static_cast<std::string*>(corps); }

}  // namespace

void servir_requete_schema(WebKitURISchemeRequest* requete, const ConfigurationHote& configuration) {
  const char* brut = webkit_uri_scheme_request_get_path(requete);
  g_autofree char* chemin = g_uri_unescape_string(brut ? brut : "/", nullptr);
  // An escape that does not decode names no file.
  ReponseRequete reponse = chemin ? configuration.servir(chemin)
                                  : ReponseRequete{404, "Not Found", "text/plain; charset=utf-8", "Not Found", {}};

  // The body moves into the stream without a copy; the stream frees it.
  auto* corps = new std::string(std::move(reponse.corps));
  g_autoptr(GBytes) octets = g_bytes_new_with_free_func(corps->data(), corps->size(), liberer_corps, corps);
  ObjetG<GInputStream> flux(g_memory_input_stream_new_from_bytes(octets));
  ObjetG<WebKitURISchemeResponse> reponse_web(
      webkit_uri_scheme_response_new(flux.get(), static_cast<gint64>(g_bytes_get_size(octets))));
  webkit_uri_scheme_response_set_status(reponse_web.get(), static_cast<guint>(reponse.statut), reponse.raison.c_str());

  // Once headers are given, the separate content type is dropped: it goes with them.
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Type", reponse.type_media.c_str());
  for (const auto& [nom, valeur] : reponse.entetes) soup_message_headers_append(entetes, nom.c_str(), valeur.c_str());
  webkit_uri_scheme_response_set_http_headers(reponse_web.get(), entetes);

  webkit_uri_scheme_request_finish_with_response(requete, reponse_web.get());
}

}  // namespace korvex::plateforme
