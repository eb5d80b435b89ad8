/*
 * Loads the WebView2 loader library from the program's own folder and resolves the two entry
 * points the host needs. charger_webview2 must succeed first: version_runtime calls through the
 * pointers it filled to find out whether a runtime is installed. Each failure comes back as a
 * message meant for the user, with the path or the code involved.
 */
#include "chargeur.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "com.hpp"
#include "erreur_systeme.hpp"
#include "utf16.hpp"

namespace korvex::plateforme {
namespace {

constexpr const wchar_t* nom_chargeur = L"WebView2Loader.dll";

std::filesystem::path dossier_programme() {
  // 32768 characters is the longest path Windows handles, so a deep install folder is not
  // truncated.
  std::array<wchar_t, 32768> chemin{};
  const DWORD taille = ::GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
  return std::filesystem::path(std::wstring(chemin.data(), taille)).parent_path();
}

std::string texte(const std::filesystem::path& chemin) {
  return en_utf8(chemin.wstring()).value_or("WebView2Loader.dll");
}

// Passing through void* converts the generic procedure pointer to the wanted signature. A missing
// export stays null for the caller to test.
template <typename Fonction>
Fonction fonction(HMODULE bibliotheque, const char* nom) {
  return reinterpret_cast<Fonction>(reinterpret_cast<void*>(::GetProcAddress(bibliotheque, nom)));
}

}  // namespace

// HRESULT is signed, so the cast gives the usual form: -2147024894 prints as 0x80070002. That
// takes 11 bytes with the terminator, within the 16.
std::string code_hresult(HRESULT resultat) {
  std::array<char, 16> texte{};
  std::snprintf(texte.data(), texte.size(), "0x%08lX", static_cast<unsigned long>(resultat));
  return texte.data();
}

Resultat<ChargeurWebView2> charger_webview2() {
  const auto chemin = dossier_programme() / nom_chargeur;
  ChargeurWebView2 chargeur;
  // With a full path, this flag makes the library's own dependencies be searched from its folder
  // rather than the program's.
  chargeur.bibliotheque = ::LoadLibraryExW(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (chargeur.bibliotheque == nullptr) {
    return Erreur{"composant WebView2 introuvable (" + texte(chemin) +
                  ") : " + texte_erreur_systeme(static_cast<int>(::GetLastError())) + ". Réinstallez KORVEX Siphonix."};
  }
  chargeur.creer_environnement = fonction<decltype(chargeur.creer_environnement)>(
      chargeur.bibliotheque, "CreateCoreWebView2EnvironmentWithOptions");
  chargeur.version_disponible = fonction<decltype(chargeur.version_disponible)>(
      chargeur.bibliotheque, "GetAvailableCoreWebView2BrowserVersionString");
  if (chargeur.creer_environnement == nullptr || chargeur.version_disponible == nullptr) {
    return Erreur{"composant WebView2 incomplet (" + texte(chemin) + "). Réinstallez KORVEX Siphonix."};
  }
  return chargeur;
}

Resultat<std::wstring> version_runtime(const ChargeurWebView2& chargeur) {
  TexteCom version;
  // The null folder asks for the runtime installed on the machine, not one shipped at a fixed
  // path.
  const HRESULT resultat = chargeur.version_disponible(nullptr, version.adresse());
  if (FAILED(resultat) || version.valeur().empty()) {
    return Erreur{
        "le moteur d'affichage « Microsoft Edge WebView2 Runtime » n'est pas installé sur cet "
        "ordinateur (code " +
        code_hresult(resultat) +
        "). Installez-le depuis le programme d'installation « Evergreen Standalone Installer » de "
        "Microsoft (une clé USB suffit), puis relancez KORVEX Siphonix."};
  }
  return version.valeur();
}

}  // namespace korvex::plateforme
