// The operating system's own words for an error code: one helper for the whole host.
#pragma once
#include <string>

namespace korvex {

// The calling thread's last error: errno on POSIX, GetLastError() on Windows (Winsock's
// errors included, which it also reports there).
int derniere_erreur_systeme();

// The system's text for that code, safe to call from any thread.
std::string texte_erreur_systeme(int code);

}  // namespace korvex
