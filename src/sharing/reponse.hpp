// One answer of the sharing server: the fixed head of four headers and the body, which may
// hold a part shared between readers (the snapshot's tables).
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace korvex::partage {

inline constexpr std::string_view type_json = "application/json; charset=utf-8";
inline constexpr std::string_view type_html = "text/html; charset=utf-8";
inline constexpr std::string_view type_texte = "text/plain";

struct Reponse {
  int code = 200;
  std::string type;
  std::string corps;
  std::shared_ptr<const std::string> suite;
  // After the shared part: the trailer of a compressed snapshot.
  std::string fin{};
  // Header lines ("Name: value\r\n") added only for requests that asked for them.
  std::string entetes{};

  std::size_t taille() const { return corps.size() + (suite ? suite->size() : 0) + fin.size(); }
  std::string texte() const { return (suite ? corps + *suite : corps) + fin; }
};

std::string_view raison(int code);
std::string tete_reponse(const Reponse& reponse);

// Compact JSON, keys in ascending byte order; a stray invalid byte never stops an answer.
std::string ecrire_json(const nlohmann::json& valeur);

Reponse reponse_json(int code, const nlohmann::json& corps);
Reponse reponse_erreur(int code, std::string_view message);
Reponse reponse_texte(int code, std::string corps);

}  // namespace korvex::partage
