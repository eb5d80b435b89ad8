/*
 * Refuses text that would not stay a plain relative path on both Linux and Windows.
 * chemin_relatif_sur cuts the text at each "/" and passes the parts to nom_sur, which combines the
 * character, trailing and device checks. Only then is a filesystem path built and checked once
 * more for roots and upward steps. The Windows rules are plain string tests, so they give the same
 * answer on either system.
 */
#include "chemin_relatif.hpp"

#include <array>
#include <string>

#include "chemins.hpp"

namespace korvex {
namespace {

char majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool egal_sans_casse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (majuscule(a[i]) != majuscule(b[i])) return false;
  return true;
}

// Bytes of 0x80 and above pass, so UTF-8 accented names are accepted. The unsigned copy keeps them
// from comparing as negative, hence below 0x20, where char is signed.
bool caractere_refuse(char c) {
  const auto octet = static_cast<unsigned char>(c);
  if (octet < 0x20 || octet == 0x7F) return true;
  constexpr std::string_view refuses = "\\/:*?\"<>|";
  return refuses.find(c) != std::string_view::npos;
}

std::string_view nom_vu_par_windows(std::string_view nom) {
  while (!nom.empty() && (nom.back() == '.' || nom.back() == ' ')) nom.remove_suffix(1);
  return nom;
}

}  // namespace

bool nom_peripherique_windows(std::string_view nom) {
  // Windows reads the device name up to the first dot, spaces before it dropped.
  auto base = nom.substr(0, nom.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  constexpr std::array<std::string_view, 6> fixes = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const auto fixe : fixes)
    if (egal_sans_casse(base, fixe)) return true;
  const auto prefixe = base.substr(0, 3);
  // Past this test the base has at least three characters, which substr(3) needs in order not to
  // throw. "com1.txt" leaves "1" and is a device; "COM10" leaves "10" and is not.
  if (!egal_sans_casse(prefixe, "COM") && !egal_sans_casse(prefixe, "LPT")) return false;
  const auto chiffre = base.substr(3);
  if (chiffre.size() == 1) return chiffre[0] >= '0' && chiffre[0] <= '9';
  // "¹", "²" and "³" in UTF-8.
  return chiffre == "\xC2\xB9" || chiffre == "\xC2\xB2" || chiffre == "\xC2\xB3";
}

bool nom_detourne_par_windows(std::string_view nom) {
  return nom_vu_par_windows(nom).empty() || nom_peripherique_windows(nom);
}

bool nom_sur(std::string_view nom) {
  for (const char c : nom)
    if (caractere_refuse(c)) return false;
  // Equal sizes mean there was no trailing dot or space to drop. An empty name passes that test
  // and is caught by the second one.
  return nom_vu_par_windows(nom).size() == nom.size() && !nom_detourne_par_windows(nom);
}

std::optional<std::filesystem::path> chemin_relatif_sur(std::string_view texte) {
  if (texte.empty()) return std::nullopt;
  std::size_t debut = 0;
  while (true) {
    const auto fin = texte.find('/', debut);
    // A leading, doubled or final "/" yields an empty part, which nom_sur refuses: "a//b" gives
    // "a", "", "b".
    const auto partie = texte.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
    if (partie == "." || partie == ".." || !nom_sur(partie)) return std::nullopt;
    if (fin == std::string_view::npos) break;
    debut = fin + 1;
  }
  auto chemin = chemin_utf8(texte);
  if (chemin.has_root_name() || chemin.has_root_directory() || chemin.is_absolute()) return std::nullopt;
  // The normal form serves only for this check; the caller receives the path as it was written.
  const auto normal = chemin.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return std::nullopt;
  return chemin;
}

}  // namespace korvex
