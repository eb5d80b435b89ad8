#include <algorithm>
#include <array>

#include "erreur_systeme.hpp"
#include "ouverture_windows.hpp"
#include "utf16.hpp"

namespace korvex {
namespace {

// The system's own cmd.exe, never one found beside the program or in the current folder.
std::optional<std::string> interpreteur_systeme() {
  std::array<wchar_t, MAX_PATH + 1> dossier{};
  const UINT taille = ::GetSystemDirectoryW(dossier.data(), static_cast<UINT>(dossier.size()));
  if (taille == 0 || taille >= dossier.size()) return std::nullopt;
  return en_utf8(std::wstring(dossier.data(), taille) + L"\\cmd.exe");
}

}  // namespace

Resultat<Lancement> preparer_ouverture(const std::string& cible, const Environnement&) {
  // "start" would read a leading "/" or "-" as one of its switches; a double quote or a control
  // character cannot be carried inside the quoted argument.
  const bool incommode = std::any_of(cible.begin(), cible.end(), [](char c) {
    const auto octet = static_cast<unsigned char>(c);
    return c == '"' || octet < 0x20 || octet == 0x7F;
  });
  if (cible.empty() || cible.front() == '-' || cible.front() == '/' || incommode)
    return Erreur{"cible d'ouverture refusée"};
  auto cmd = interpreteur_systeme();
  if (!cmd) return Erreur{texte_erreur_systeme(static_cast<int>(::GetLastError()))};
  return Lancement{*cmd, {"cmd", "/C", "start", "", cible}};
}

Resultat<Rien> demarrer_processus(const std::wstring& application, std::wstring ligne, DWORD drapeaux) {
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  // CreateProcessW may write into the command line: it is a copy of our own.
  if (!::CreateProcessW(application.c_str(), ligne.data(), nullptr, nullptr, FALSE, drapeaux, nullptr, nullptr,
                        &demarrage, &processus))
    return Erreur{texte_erreur_systeme(static_cast<int>(::GetLastError()))};
  ::CloseHandle(processus.hThread);
  ::CloseHandle(processus.hProcess);
  return Rien{};
}

Resultat<Rien> OuvreurSysteme::ouvrir(const std::string& cible) {
  auto lancement = preparer_ouverture(cible, environnement_);
  if (!lancement) return Erreur{lancement.erreur()};
  return demarreur_(en_utf16(lancement.valeur().executable), en_utf16(ligne_commande(lancement.valeur().arguments)),
                    CREATE_NO_WINDOW);
}

std::unique_ptr<Ouvreur> creer_ouvreur_systeme(const Environnement& environnement) {
  return std::make_unique<OuvreurSysteme>(environnement);
}

}  // namespace korvex
