// The folders of a Windows user: the profile's Documents (taken literally, not where the
// user may have moved it) and the local application data.
#include <windows.h>

#include <array>
#include <cstdlib>

#include "environnement.hpp"
#include "utf16.hpp"

namespace korvex {

// The variable read in UTF-16; one that no UTF-8 text can carry counts as unset.
std::optional<std::string> EnvironnementSysteme::lire(const std::string& nom) const {
  const auto nom_large = en_utf16(nom);
  const DWORD taille = ::GetEnvironmentVariableW(nom_large.c_str(), nullptr, 0);
  if (taille == 0) return std::nullopt;
  std::wstring valeur(taille, L'\0');
  const DWORD ecrits = ::GetEnvironmentVariableW(nom_large.c_str(), valeur.data(), taille);
  if (ecrits == 0 || ecrits >= taille) return std::nullopt;
  valeur.resize(ecrits);
  return en_utf8(valeur);
}

std::filesystem::path dossier_temporaire(const Environnement&) {
  std::array<wchar_t, MAX_PATH + 1> tampon{};
  const DWORD taille = ::GetTempPathW(static_cast<DWORD>(tampon.size()), tampon.data());
  if (taille == 0 || taille > tampon.size()) return std::filesystem::path(L"C:\\Windows\\Temp");
  return std::filesystem::path(std::wstring(tampon.data(), taille));
}

std::optional<std::filesystem::path> dossier_donnees_locales(const Environnement& environnement) {
  static constexpr std::array<ChoixDossier, 1> ordre{{{"LOCALAPPDATA", ""}}};
  return premier_dossier(environnement, ordre);
}

std::filesystem::path dossier_base_documents(const Environnement& environnement) {
  static constexpr std::array<ChoixDossier, 2> ordre{{
      {"USERPROFILE", "Documents"},
      {"LOCALAPPDATA", ""},
  }};
  return premier_dossier(environnement, ordre).value_or(dossier_temporaire(environnement));
}

}  // namespace korvex
