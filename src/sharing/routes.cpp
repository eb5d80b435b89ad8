/*
 * Chooses what kind of answer a request gets and calls the matching API handler. The router only
 * classifies by method and path; the dispatcher then takes the route it found, along with the
 * parsed body, and passes each handler just the parts it uses.
 */
#include "routes.hpp"

#include "api.hpp"

namespace korvex::partage {
namespace {

struct EntreeApi {
  std::string_view methode;
  std::string_view chemin;
  RouteApi route;
};

constexpr EntreeApi routes_api[] = {
    {"GET", "/api/wifi/info", RouteApi::Info},
    {"GET", "/api/wifi/salt", RouteApi::Sel},
    {"POST", "/api/wifi/login", RouteApi::Connexion},
    {"POST", "/api/wifi/mutate", RouteApi::Mutation},
    {"POST", "/api/wifi/logout", RouteApi::Deconnexion},
    {"GET", "/api/wifi/snapshot", RouteApi::Snapshot},
    {"POST", "/api/wifi/rejoindre", RouteApi::Rejoindre},
};

}  // namespace

Routage router(std::string_view methode, std::string_view chemin) {
  // Comes before the table, so OPTIONS gets the same treatment on every path.
  if (methode == "OPTIONS") return {Genre::Options};
  for (const auto& entree : routes_api)
    if (entree.methode == methode && entree.chemin == chemin) return {Genre::Api, entree.route};
  // Reached when no table entry matches both method and path: a GET of "/api/wifi/login" is
  // treated as a page, while a POST to "/api/wifi/info" is not permitted.
  if (methode == "GET" || methode == "HEAD") return {Genre::Page};
  return {Genre::NonPermise};
}

// Has to agree with the dispatcher below: these are the routes whose handlers receive `corps`.
bool lit_un_corps(RouteApi route) {
  return route == RouteApi::Connexion || route == RouteApi::Mutation || route == RouteApi::Rejoindre;
}

Reponse repondre_api(RouteApi route, const Requete& requete, const json& corps, Contexte contexte,
                     std::string_view pair) {
  // With no default case, compilers can warn when a new route is left out; the final 405 only
  // answers a value outside the listed ones.
  switch (route) {
    case RouteApi::Info:
      return repondre_info(contexte.etat);
    case RouteApi::Sel:
      return repondre_sel(contexte.etat, requete.requete);
    case RouteApi::Connexion:
      return repondre_connexion(contexte, corps, pair);
    case RouteApi::Mutation:
      return repondre_mutation(contexte, corps, requete.jeton);
    case RouteApi::Deconnexion:
      return repondre_deconnexion(contexte, requete.jeton);
    case RouteApi::Snapshot:
      return repondre_snapshot(contexte, requete.jeton);
    case RouteApi::Rejoindre:
      return repondre_rejoindre(contexte, corps);
  }
  return reponse_texte(405, "Method Not Allowed");
}

}  // namespace korvex::partage
