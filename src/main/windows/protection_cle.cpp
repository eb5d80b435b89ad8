/*
 * Sealing and opening follow the same path: the size is checked, the input and the fixed entropy
 * are wrapped as blobs, DPAPI is called, and sortie turns the outcome into a string or the
 * system's error.
 */
#include "protection_cle.hpp"

// clang-format off
#include <windows.h>
#include <dpapi.h>
// clang-format on

#include <cstdint>

#include "erreur_systeme.hpp"

namespace korvex {
namespace {

// Words mixed into the seal: a blob sealed by another program for the same user does not open here.
constexpr char ENTROPIE[] = "KORVEX Siphonix : clé des sauvegardes automatiques";

// Nothing is copied: the blob points into the caller's bytes, which must outlive it. The
// const_cast is there because DATA_BLOB has no const form.
DATA_BLOB blob(std::string_view octets) {
  return DATA_BLOB{static_cast<DWORD>(octets.size()), reinterpret_cast<BYTE*>(const_cast<char*>(octets.data()))};
}

Resultat<std::string> sortie(BOOL reussi, DATA_BLOB& resultat) {
  if (!reussi) return Erreur{texte_erreur_systeme(static_cast<int>(::GetLastError()))};
  // Copied before the block DPAPI allocated is wiped and freed; after opening, it holds the clear
  // key.
  std::string octets(reinterpret_cast<const char*>(resultat.pbData), resultat.cbData);
  ::SecureZeroMemory(resultat.pbData, resultat.cbData);
  ::LocalFree(resultat.pbData);
  return octets;
}

}  // namespace

Resultat<std::string> proteger_cle(std::string_view clair) {
  // Keeps the size within the DWORD that blob casts to.
  if (clair.size() > UINT32_MAX / 2) return Erreur{"clé trop longue"};
  DATA_BLOB entree = blob(clair);
  DATA_BLOB entropie = blob(std::string_view(ENTROPIE, sizeof ENTROPIE - 1));
  DATA_BLOB resultat{};
  const BOOL reussi = ::CryptProtectData(&entree, L"KORVEX Siphonix", &entropie, nullptr, nullptr,
                                         CRYPTPROTECT_UI_FORBIDDEN, &resultat);
  return sortie(reussi, resultat);
}

Resultat<std::string> deproteger_cle(std::string_view protege) {
  if (protege.size() > UINT32_MAX / 2) return Erreur{"clé trop longue"};
  DATA_BLOB entree = blob(protege);
  // Must be the same bytes as when sealing, without the terminating zero, or opening fails.
  DATA_BLOB entropie = blob(std::string_view(ENTROPIE, sizeof ENTROPIE - 1));
  DATA_BLOB resultat{};
  const BOOL reussi =
      ::CryptUnprotectData(&entree, nullptr, &entropie, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &resultat);
  return sortie(reussi, resultat);
}

}  // namespace korvex
