#include "nettoyage_nom.hpp"

#include "chemin_relatif.hpp"
#include "utf8.hpp"

namespace korvex {

namespace {

bool caractere_garde(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

std::string_view retirer_aux_bords(std::string_view texte, char c) {
  while (!texte.empty() && texte.front() == c) texte.remove_prefix(1);
  while (!texte.empty() && texte.back() == c) texte.remove_suffix(1);
  return texte;
}

}  // namespace

std::string nettoyer_nom(std::string_view nom, std::string_view defaut) {
  std::string remplace;
  remplace.reserve(nom.size());
  for (std::size_t i = 0; i < nom.size();) {
    const auto caractere = lire_caractere_utf8(nom, i);
    if (caractere.longueur == 1 && caractere_garde(nom[i])) {
      remplace.push_back(nom[i]);
    } else {
      remplace.push_back('_');
    }
    // A byte that starts no well-formed character counts as one character.
    i += caractere.valide ? caractere.longueur : 1;
  }
  // After the replacement the only white space left is the ASCII space.
  const std::string_view propre = retirer_aux_bords(retirer_aux_bords(remplace, ' '), '.');
  if (propre.empty() || propre.find("..") != std::string_view::npos) return std::string(defaut);
  // A name Windows would open as a device, or as the folder itself, is never written.
  if (nom_detourne_par_windows(propre)) return std::string(defaut);
  return std::string(propre);
}

}  // namespace korvex
