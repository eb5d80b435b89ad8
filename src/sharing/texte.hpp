// Text rules of the sharing server: trimming, lowering for sign-in names, UTF-8 repair,
// percent-decoding, hexadecimal, constant-time comparison and instants.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "utf8.hpp"

namespace korvex::partage {

// Removes surrounding ASCII white space.
std::string_view rogner(std::string_view texte);

// Lowers ASCII letters only (header names).
std::string minuscules_ascii(std::string_view texte);

// Lowers letters as a browser does for the sign-in names of the team: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic capitals. Other code points stay as they are.
std::string minuscules(std::string_view texte);

// Keeps the first `nombre` code points of a valid UTF-8 text.
std::string premiers_caracteres(std::string_view texte, std::size_t nombre);

// "%hh" gives its byte, "+" a space; the result is read as UTF-8 with repairs.
std::string decoder_pourcent(std::string_view texte);

std::string hexadecimal(const unsigned char* octets, std::size_t taille);

// Compares every byte once the lengths match, so the time does not tell where texts differ.
bool egal_temps_constant(std::string_view a, std::string_view b);

// YYYY-MM-DDTHH:MM:SS.mmmZ for milliseconds since the Unix epoch.
std::string instant_iso(std::int64_t ms);

}  // namespace korvex::partage
