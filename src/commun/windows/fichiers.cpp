#include "fichiers.hpp"

#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>

#include <atomic>
#include <climits>
#include <memory>
#include <random>
#include <string>

#include "erreur_systeme.hpp"

namespace korvex {
namespace {

Erreur erreur_derniere() { return Erreur{texte_erreur_systeme(static_cast<int>(::GetLastError()))}; }

std::wstring nom_temporaire(const std::filesystem::path& chemin) {
  static std::atomic<unsigned> compteur{0};
  thread_local std::mt19937 hasard{std::random_device{}()};
  return L"." + chemin.filename().wstring() + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(compteur++) + L"-" + std::to_wstring(hasard()) + L".tmp";
}

struct LibererLocal {
  void operator()(void* memoire) const { ::LocalFree(memoire); }
};
using DescripteurSecurite = std::unique_ptr<void, LibererLocal>;

struct FermerHandle {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, FermerHandle>;

// A protected access list with one entry: the user this process runs as, full control.
// Nothing is inherited from the folder, so no group or administrator reads the file.
Resultat<DescripteurSecurite> descripteur_proprietaire() {
  HANDLE brut = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &brut)) return erreur_derniere();
  const Handle jeton(brut);
  DWORD taille = 0;
  ::GetTokenInformation(jeton.get(), TokenUser, nullptr, 0, &taille);
  auto tampon = std::make_unique<unsigned char[]>(taille);
  if (!::GetTokenInformation(jeton.get(), TokenUser, tampon.get(), taille, &taille)) return erreur_derniere();
  wchar_t* sid_texte = nullptr;
  if (!::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(tampon.get())->User.Sid, &sid_texte))
    return erreur_derniere();
  const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid_texte) + L")";
  ::LocalFree(sid_texte);
  PSECURITY_DESCRIPTOR descripteur = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descripteur, nullptr))
    return erreur_derniere();
  return DescripteurSecurite(descripteur);
}

Resultat<Rien> ecrire_tout(HANDLE fichier, std::string_view octets) {
  while (!octets.empty()) {
    const DWORD morceau = octets.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(octets.size());
    DWORD ecrits = 0;
    if (!::WriteFile(fichier, octets.data(), morceau, &ecrits, nullptr)) return erreur_derniere();
    octets.remove_prefix(ecrits);
  }
  return Rien{};
}

}  // namespace

Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, Lecture lecture) {
  DescripteurSecurite descripteur;
  SECURITY_ATTRIBUTES attributs{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  if (lecture == Lecture::Proprietaire) {
    auto cree = descripteur_proprietaire();
    if (!cree) return Erreur{cree.erreur()};
    descripteur = std::move(cree.valeur());
    attributs.lpSecurityDescriptor = descripteur.get();
  }
  const auto dossier = chemin.parent_path();
  std::wstring temporaire;
  Handle fichier;
  for (int essai = 0; !fichier && essai < 16; ++essai) {
    temporaire = (dossier / nom_temporaire(chemin)).wstring();
    HANDLE brut =
        ::CreateFileW(temporaire.c_str(), GENERIC_WRITE, 0, &attributs, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (brut != INVALID_HANDLE_VALUE) {
      fichier.reset(brut);
    } else if (::GetLastError() != ERROR_FILE_EXISTS) {
      return erreur_derniere();
    }
  }
  if (!fichier) return Erreur{texte_erreur_systeme(ERROR_FILE_EXISTS)};

  auto resultat = ecrire_tout(fichier.get(), octets);
  if (resultat && !::FlushFileBuffers(fichier.get())) resultat = erreur_derniere();
  if (!::CloseHandle(fichier.release()) && resultat) resultat = erreur_derniere();
  // A rename over the name replaces a link at that name rather than writing through it.
  if (resultat &&
      !::MoveFileExW(temporaire.c_str(), chemin.wstring().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    resultat = erreur_derniere();
  if (!resultat) ::DeleteFileW(temporaire.c_str());
  return resultat;
}

}  // namespace korvex
