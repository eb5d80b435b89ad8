/*
 * Reads JSON members with a fallback in place of an exception, and turns sessions and accounts
 * into objects and sessions back from them. The readers share one path: refuse a non-object, find
 * the key, check the type, then convert. A request body has its nesting measured on the raw text
 * before the parser builds anything from it.
 */
#include "formats.hpp"

namespace korvex::partage {

std::string texte_de(const json& objet, std::string_view cle, std::string_view defaut) {
  if (!objet.is_object()) return std::string(defaut);
  const auto trouve = objet.find(cle);
  if (trouve == objet.end() || !trouve->is_string()) return std::string(defaut);
  return trouve->get<std::string>();
}

std::optional<std::uint64_t> u64_de(const json& objet, std::string_view cle) {
  if (!objet.is_object()) return std::nullopt;
  const auto trouve = objet.find(cle);
  if (trouve == objet.end()) return std::nullopt;
  // The parser stores a non-negative integer as unsigned, while one set from a signed C++ value is
  // stored as signed, hence the second test. Negative numbers, 5.0 and "5" all give nothing.
  if (trouve->is_number_unsigned()) return trouve->get<std::uint64_t>();
  if (trouve->is_number_integer() && trouve->get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(trouve->get<std::int64_t>());
  return std::nullopt;
}

bool vrai_de(const json& objet, std::string_view cle) {
  if (!objet.is_object()) return false;
  const auto trouve = objet.find(cle);
  return trouve != objet.end() && trouve->is_boolean() && trouve->get<bool>();
}

// Counts open brackets without checking that they match, which is left to the parser. With a
// maximum of 1, "[[1]]" is refused at its second bracket.
bool profondeur_acceptable(std::string_view texte, std::size_t maximum) {
  std::size_t profondeur = 0;
  bool dans_texte = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dans_texte) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and a bracket after it stays uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        dans_texte = false;
    } else if (c == '"') {
      dans_texte = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > maximum) return false;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      // The test for zero keeps a stray closing bracket from wrapping the unsigned depth.
      --profondeur;
    }
  }
  return true;
}

json lire_corps(std::string_view corps) {
  if (!profondeur_acceptable(corps, profondeur_max_requete)) return json::object();
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // becomes the empty one below.
  auto valeur = json::parse(corps, nullptr, false);
  if (!valeur.is_object()) return json::object();
  return valeur;
}

json session_en_json(const SessionPartage& s) {
  return {{"token", s.token},
          {"compte_id", s.compte_id},
          {"identifiant", s.identifiant},
          {"nom_complet", s.nom_complet},
          {"role", s.role},
          {"device_label", s.device_label},
          {"cree_le_ms", s.cree_le_ms},
          {"derniere_activite_ms", s.derniere_activite_ms},
          {"expire_le_ms", s.expire_le_ms},
          {"revoquee", s.revoquee}};
}

SessionPartage session_depuis_json(const json& objet) {
  SessionPartage s;
  s.token = texte_de(objet, "token");
  s.compte_id = texte_de(objet, "compte_id");
  s.identifiant = texte_de(objet, "identifiant");
  s.nom_complet = texte_de(objet, "nom_complet");
  s.role = texte_de(objet, "role", "operateur");
  s.device_label = texte_de(objet, "device_label", "Appareil collaborateur");
  s.cree_le_ms = u64_de(objet, "cree_le_ms").value_or(0);
  s.derniere_activite_ms = u64_de(objet, "derniere_activite_ms").value_or(0);
  s.expire_le_ms = u64_de(objet, "expire_le_ms").value_or(0);
  s.revoquee = vrai_de(objet, "revoquee");
  return s;
}

json vue_publique(const json& compte) {
  // Works on a copy, so the account held keeps its hashes. Erasing by key throws on anything but
  // an object, hence the empty one.
  json vue = compte.is_object() ? compte : json::object();
  vue.erase("sel_hex");
  vue.erase("pin_hash_hex");
  vue.erase("mot_de_passe_hash_hex");
  return vue;
}

}  // namespace korvex::partage
