/*
 * Text helpers working on UTF-8 bytes: trimming, lower case, cutting by characters, percent
 * decoding, hex, token comparison and ISO dates. They share no state, so threads can call them
 * side by side. Functions that walk characters advance by the length lire_caractere_utf8 reports,
 * which must be at least 1 for their loops to end. Lower case decodes each valid character to a
 * code point, maps it and encodes it again.
 */
#include "texte.hpp"

#include <array>
#include <cstdio>

namespace korvex::partage {
namespace {

constexpr std::string_view espaces = " \t\r\n\f\v";

bool est_hex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a digit accepted by est_hex. The tests rely on ASCII order, digits then capitals then
// small letters: 'c' gives 12.
int valeur_hex(unsigned char c) {
  if (c <= '9') return c - '0';
  if (c >= 'a') return c - 'a' + 10;
  return c - 'A' + 10;
}

void ajouter_utf8(std::string& sortie, char32_t point) {
  if (point < 0x80) {
    sortie += static_cast<char>(point);
  } else if (point < 0x800) {
    sortie += static_cast<char>(0xC0 | (point >> 6));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    sortie += static_cast<char>(0xE0 | (point >> 12));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (point >> 18));
    sortie += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// The sequence must already be known valid, as no byte is checked here.
char32_t decoder_point(std::string_view s, std::size_t debut, std::size_t longueur) {
  const auto c = static_cast<unsigned char>(s[debut]);
  if (longueur == 1) return c;
  // The shift drops the length marker of the first byte: for 2 bytes the mask is 0x1F, so C3 A9
  // gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t point = c & (0x7F >> longueur);
  for (std::size_t k = 1; k < longueur; ++k) point = (point << 6) | (static_cast<unsigned char>(s[debut + k]) & 0x3F);
  return point;
}

// Covers ASCII, Latin, Greek and Cyrillic ranges; other code points come back unchanged.
char32_t minuscule(char32_t p) {
  if (p >= 'A' && p <= 'Z') return p + 32;
  if (p < 0xC0) return p;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (p <= 0xDE) return p == 0xD7 ? p : p + 32;
  // Capitals and small letters alternate here; the parity of the capital flips from one range to
  // the next, so the ranges can't be merged.
  if (p >= 0x100 && p <= 0x137) return p % 2 == 0 ? p + 1 : p;
  if (p >= 0x139 && p <= 0x148) return p % 2 == 1 ? p + 1 : p;
  if (p >= 0x14A && p <= 0x177) return p % 2 == 0 ? p + 1 : p;
  if (p == 0x178) return 0xFF;
  if (p >= 0x179 && p <= 0x17E) return p % 2 == 1 ? p + 1 : p;
  if (p >= 0x391 && p <= 0x3AB && p != 0x3A2) return p + 32;
  if (p >= 0x400 && p <= 0x40F) return p + 80;
  if (p >= 0x410 && p <= 0x42F) return p + 32;
  return p;
}

}  // namespace

// The result is a view into the caller's text, valid only as long as that text; all blanks give an
// empty view.
std::string_view rogner(std::string_view texte) {
  const auto debut = texte.find_first_not_of(espaces);
  if (debut == std::string_view::npos) return {};
  const auto fin = texte.find_last_not_of(espaces);
  return texte.substr(debut, fin - debut + 1);
}

std::string minuscules_ascii(std::string_view texte) {
  std::string sortie(texte);
  for (auto& c : sortie)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return sortie;
}

std::string minuscules(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  std::size_t i = 0;
  while (i < texte.size()) {
    const auto caractere = lire_caractere_utf8(texte, i);
    // Invalid bytes are copied untouched, so nothing is lost.
    if (caractere.valide)
      ajouter_utf8(sortie, minuscule(decoder_point(texte, i, caractere.longueur)));
    else
      sortie.append(texte.substr(i, caractere.longueur));
    i += caractere.longueur;
  }
  return sortie;
}

// Never cuts inside a valid character: 2 characters of "été" take 3 bytes.
std::string premiers_caracteres(std::string_view texte, std::size_t nombre) {
  std::size_t i = 0;
  for (std::size_t compte = 0; i < texte.size() && compte < nombre; ++compte)
    i += lire_caractere_utf8(texte, i).longueur;
  return std::string(texte.substr(0, i));
}

// An incomplete or non-hex escape stays as written: "a%20b+c%4" gives "a b c%4".
std::string decoder_pourcent(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (c == '%' && i + 2 < texte.size() && est_hex(texte[i + 1]) && est_hex(texte[i + 2])) {
      octets += static_cast<char>(valeur_hex(texte[i + 1]) * 16 + valeur_hex(texte[i + 2]));
      i += 2;
    } else if (c == '+') {
      octets += ' ';
    } else {
      octets += static_cast<char>(c);
    }
  }
  // Repair waits for the whole text, since one character may span several escapes, as in "%C3%A9".
  return reparer_utf8(octets);
}

std::string hexadecimal(const unsigned char* octets, std::size_t taille) {
  static constexpr char chiffres[] = "0123456789abcdef";
  std::string sortie(taille * 2, '0');
  for (std::size_t i = 0; i < taille; ++i) {
    sortie[2 * i] = chiffres[octets[i] >> 4];
    sortie[2 * i + 1] = chiffres[octets[i] & 0x0F];
  }
  return sortie;
}

// Reads all bytes even after a difference, so the time doesn't tell where the texts part. Only a
// different length returns early.
bool egal_temps_constant(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string instant_iso(std::int64_t ms) {
  std::int64_t jours = ms / 86'400'000;
  std::int64_t reste = ms % 86'400'000;
  // Division rounds toward zero, so times before 1970 borrow a day: -1 ms becomes day -1 with
  // 86,399,999 ms left, 1969-12-31T23:59:59.999Z.
  if (reste < 0) {
    reste += 86'400'000;
    --jours;
  }
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  const std::int64_t z = jours + 719'468;
  // Eras are 400 years of 146,097 days; the adjustment rounds down for negative days.
  const std::int64_t ere = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t jour_ere = z - ere * 146'097;
  const std::int64_t annee_ere = (jour_ere - jour_ere / 1460 + jour_ere / 36'524 - jour_ere / 146'096) / 365;
  // Years start on 1 March here, which puts the leap day last. Day 0 of 1970 gives day 306 of year
  // 369 in era 4.
  const std::int64_t jour_annee = jour_ere - (365 * annee_ere + annee_ere / 4 - annee_ere / 100);
  const std::int64_t mp = (5 * jour_annee + 2) / 153;
  const std::int64_t jour = jour_annee - (153 * mp + 2) / 5 + 1;
  const std::int64_t mois = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the next civil year: 369 + 1600 + 1 = 1970.
  const std::int64_t annee = annee_ere + ere * 400 + (mois <= 2 ? 1 : 0);
  std::array<char, 96> tampon{};
  std::snprintf(tampon.data(), tampon.size(), "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ",
                static_cast<long long>(annee), static_cast<long long>(mois), static_cast<long long>(jour),
                static_cast<long long>(reste / 3'600'000), static_cast<long long>(reste / 60'000 % 60),
                static_cast<long long>(reste / 1000 % 60), static_cast<long long>(reste % 1000));
  return tampon.data();
}

}  // namespace korvex::partage
