// Start-up messages on Windows: a program started from its shortcut has no terminal, so a
// failure is shown in a message box as well.
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "platform/plateforme.hpp"
#include "produit_config.hpp"
#include "utf16.hpp"

namespace korvex::plateforme {

void preparer_console() {
  // Output already goes somewhere (a pipe, a file, Wine's terminal): keep it.
  const HANDLE sortie = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (sortie != nullptr && sortie != INVALID_HANDLE_VALUE) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
  ::SetConsoleOutputCP(CP_UTF8);
}

std::string aide_dossiers() {
  return "Données : %LOCALAPPDATA%\\" + std::string(produit::identifiant) + "\nFichiers enregistrés : Documents\\" +
         std::string(produit::nom) + "\n";
}

void signaler_erreur_demarrage(const std::string& texte) {
  std::cerr << texte << '\n' << std::flush;
  ::MessageBoxW(nullptr, en_utf16(texte).c_str(), en_utf16(produit::nom).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace korvex::plateforme
