// Guards the automatic backups' key while it rests on the disk. On Linux the file's owner-only
// mode is the guard and the bytes pass through; on Windows the user's DPAPI seals them, so a
// copy of the file on another account or PC opens nothing.
#pragma once
#include <string>
#include <string_view>

#include "resultat.hpp"

namespace korvex {

Resultat<std::string> proteger_cle(std::string_view clair);
Resultat<std::string> deproteger_cle(std::string_view protege);

}  // namespace korvex
