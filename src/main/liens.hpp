// The few external addresses the page may have opened: WhatsApp and the maker's own pages.
#pragma once
#include <string>
#include <string_view>

namespace korvex {

inline constexpr std::string_view REFUS_ADRESSE =
    "Ouverture refusée : seule l'ouverture volontaire de WhatsApp ou des pages officielles KORVEX est autorisée.";

// Prefix test on the exact text (letter case included); spaces and control characters are
// refused too, so the opener always receives one plain address.
bool adresse_autorisee(std::string_view adresse);

}  // namespace korvex
