// Routing by method and path, in the order the server tests them.
#pragma once
#include <string_view>

#include "etat.hpp"
#include "reponse.hpp"
#include "requete.hpp"

namespace korvex::partage {

enum class RouteApi { Info, Sel, Connexion, Mutation, Deconnexion, Snapshot, Rejoindre };
enum class Genre { Options, Api, Page, NonPermise };

struct Routage {
  Genre genre;
  RouteApi api = RouteApi::Info;
};

Routage router(std::string_view methode, std::string_view chemin);

// Whether the route reads a JSON body (parsed before the lock is taken).
bool lit_un_corps(RouteApi route);

// An API route, under the lock.
Reponse repondre_api(RouteApi route, const Requete& requete, const json& corps, Contexte contexte,
                     std::string_view pair);

}  // namespace korvex::partage
