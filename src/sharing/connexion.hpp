// One connection: its request read from the socket and its answer written back.
#pragma once
#include <optional>

#include "prises.hpp"
#include "reponse.hpp"
#include "requete.hpp"

namespace korvex::partage {

// Nothing when the peer closed, a receive failed or timed out, or the head grew too long.
std::optional<Requete> lire_requete(const Prise& prise);

void ecrire_reponse(const Prise& prise, const Reponse& reponse);

}  // namespace korvex::partage
