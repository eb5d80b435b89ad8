// Paths built from outside input (a request's path, a name to save, a package identifier) stay
// inside the folder they are joined to, on Linux and on Windows alike. On Windows a part that
// names a drive, a share or a root replaces the folder it is joined to, and the system gives
// its own meaning to device names, trailing dots and spaces and "name:stream"; the same rule
// refuses them on both systems, so a path served or written here means one thing everywhere.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvex {

// True for a name Windows takes as a device in any folder: CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM0–COM9, LPT0–LPT9 and their superscript-digit forms, in any letter case, with or without an
// extension, and with spaces before the extension.
bool nom_peripherique_windows(std::string_view nom);

// True when Windows would open something other than a file of that name in the folder it is
// joined to: a device, or the folder itself (a name of only dots and spaces, which Windows drops
// at the end of a name).
bool nom_detourne_par_windows(std::string_view nom);

// True when a single name (no separators of its own) means itself on both systems: not empty
// once Windows has dropped its trailing dots and spaces, not a device name, and without the
// characters Windows refuses in names (control characters and \ / : * ? " < > |).
bool nom_sur(std::string_view nom);

// The relative path `texte` names ("/" between its parts), or nothing when it has a root, a
// drive, an empty, "." or ".." part, or a part that is not `nom_sur`.
std::optional<std::filesystem::path> chemin_relatif_sur(std::string_view texte);

}  // namespace korvex
