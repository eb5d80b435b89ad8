/*
 * Builds answers and writes their HTTP heads. The helpers fill a response with its code, type and
 * body; the head is derived from it at the end, so the announced length covers the body, the
 * shared part and the trailer together.
 */
#include "reponse.hpp"

namespace korvex::partage {

std::string_view raison(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    default:
      // An unlisted code keeps its own number in the status line but gets this phrase.
      return "Internal Server Error";
  }
}

std::string tete_reponse(const Reponse& reponse) {
  std::string tete;
  tete.reserve(160 + reponse.entetes.size());
  tete += "HTTP/1.1 ";
  tete += std::to_string(reponse.code);
  tete += ' ';
  tete += raison(reponse.code);
  tete += "\r\n";
  // A 304 has no body, hence neither type nor length.
  if (reponse.code != 304) {
    tete += "Content-Type: ";
    tete += reponse.type;
    tete += "\r\nContent-Length: ";
    tete += std::to_string(reponse.taille());
    tete += "\r\n";
  }
  // These lines bring their own line endings. The blank line that ends the head comes just after,
  // so nothing can be added to it later.
  tete += reponse.entetes;
  tete += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
  return tete;
}

std::string ecrire_json(const nlohmann::json& valeur) {
  // Invalid UTF-8 is replaced with U+FFFD; the library's default handler would throw instead.
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Reponse reponse_json(int code, const nlohmann::json& corps) {
  return Reponse{code, std::string(type_json), ecrire_json(corps), nullptr};
}

Reponse reponse_erreur(int code, std::string_view message) {
  return reponse_json(code, {{"ok", false}, {"erreur", message}});
}

Reponse reponse_texte(int code, std::string corps) {
  return Reponse{code, std::string(type_texte), std::move(corps), nullptr};
}

}  // namespace korvex::partage
