// One HTTP/1.1 request as the sharing server reads it: the head's limits, the few headers
// it uses, and the body cut to its announced length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvex::partage {

// A head still without its blank line once the buffer holds more than this is dropped.
inline constexpr std::size_t taille_max_tete = 65'535;
// Receives of the head are made in pieces of at most this size.
inline constexpr std::size_t morceau_tete = 4096;
// Announced bodies are capped to this length.
inline constexpr std::uint64_t taille_max_corps = 4'194'304;

struct TeteRequete {
  std::string methode;
  std::string cible;
  std::string jeton;
  std::uint64_t longueur_contenu = 0;
  // "If-None-Match" and "Accept-Encoding", repeated headers joined with ", "; only the
  // snapshot route reads them.
  std::optional<std::string> si_aucune{};
  std::string encodages{};
};

struct Requete {
  std::string methode;
  std::string chemin;
  std::string requete;
  std::string jeton;
  std::string corps;
  std::optional<std::string> si_aucune{};
  std::string encodages{};
};

// Unsigned decimal with an optional leading "+"; anything else, or an overflow, is 0.
std::uint64_t lire_longueur_contenu(std::string_view valeur);

// The bytes before the blank line, split into lines, words and headers.
TeteRequete analyser_tete(std::string_view tete);

// Position just after the first CR LF CR LF, searching from `depuis`.
std::optional<std::size_t> fin_de_tete(std::string_view tampon, std::size_t depuis = 0);

// Splits the target at its first "?" and decodes the path.
Requete assembler_requete(TeteRequete tete, std::string corps);

// A request held whole in memory (the fuzz target and the tests): nothing when the head
// never ends or grows past its limit, as the server would drop it.
std::optional<Requete> analyser_octets(std::string_view recu);

}  // namespace korvex::partage
