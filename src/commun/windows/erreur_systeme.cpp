#include "erreur_systeme.hpp"

#include <windows.h>

#include "utf16.hpp"

namespace korvex {

int derniere_erreur_systeme() { return static_cast<int>(::GetLastError()); }

std::string texte_erreur_systeme(int code) {
  wchar_t* tampon = nullptr;
  const DWORD taille =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
  std::wstring texte(tampon != nullptr ? tampon : L"", taille);
  if (tampon != nullptr) ::LocalFree(tampon);
  // The system's sentences end with a full stop and a line break; the host adds its own prefix.
  while (!texte.empty() &&
         (texte.back() == L'\n' || texte.back() == L'\r' || texte.back() == L' ' || texte.back() == L'.'))
    texte.pop_back();
  auto utf8 = en_utf8(texte);
  if (!utf8 || utf8->empty()) return "erreur " + std::to_string(code);
  return *utf8;
}

}  // namespace korvex
