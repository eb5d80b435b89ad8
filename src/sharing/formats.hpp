// Reading JSON defensively (absent or mistyped members take their defaults) and the
// documents the sharing server writes: sessions, public account view, state file.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace korvex::partage {

using nlohmann::json;

// Bodies nested deeper than this are read as an empty object: every value kept by the
// server is written back later, and writing has to stay within the thread's stack.
inline constexpr std::size_t profondeur_max_requete = 64;
inline constexpr std::size_t profondeur_max_snapshot = 512;

std::string texte_de(const json& objet, std::string_view cle, std::string_view defaut = "");
std::optional<std::uint64_t> u64_de(const json& objet, std::string_view cle);
bool vrai_de(const json& objet, std::string_view cle);

// True when arrays and objects nest at most `maximum` levels (strings are skipped).
bool profondeur_acceptable(std::string_view texte, std::size_t maximum);

// A request body: an object, or an empty object when it is not valid JSON of that kind.
json lire_corps(std::string_view corps);

struct SessionPartage {
  std::string token;
  std::string compte_id;
  std::string identifiant;
  std::string nom_complet;
  std::string role;
  std::string device_label;
  std::uint64_t cree_le_ms = 0;
  std::uint64_t derniere_activite_ms = 0;
  std::uint64_t expire_le_ms = 0;
  bool revoquee = false;
};

json session_en_json(const SessionPartage& session);
SessionPartage session_depuis_json(const json& objet);

// The account without its salt and hashes.
json vue_publique(const json& compte);

}  // namespace korvex::partage
