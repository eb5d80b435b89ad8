#include "fichiers.hpp"

#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <random>
#include <string>

#include "erreur_systeme.hpp"
#include "fichiers_windows.hpp"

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

// Another program holding the name (an antivirus scanning it, the indexer, a PDF viewer) makes
// the rename fail with one of these, for as long as it keeps the file open.
bool nom_tenu(DWORD code, const std::wstring& cible) {
  if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED && code != ERROR_LOCK_VIOLATION) return false;
  // Nothing at that name, a folder or a read-only file: the refusal lasts, no use waiting.
  const DWORD attributs = ::GetFileAttributesW(cible.c_str());
  return attributs != INVALID_FILE_ATTRIBUTES &&
         (attributs & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

// Renames `temporaire` over `cible`, trying again while another program holds `cible`, until
// `patience.limite` has passed since the first attempt.
Resultat<Rien> renommer_par_dessus(const std::wstring& temporaire, const std::wstring& cible,
                                   const Patience& patience) {
  const ULONGLONG debut = ::GetTickCount64();
  for (;;) {
    if (::MoveFileExW(temporaire.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return Rien{};
    const DWORD code = ::GetLastError();
    const auto ecoule = std::chrono::milliseconds(::GetTickCount64() - debut);
    if (!nom_tenu(code, cible) || ecoule >= patience.limite) {
      return Erreur{texte_erreur_systeme(static_cast<int>(code))};
    }
    patience.attendre(std::min(PAUSE_FICHIER_TENU, patience.limite - ecoule));
  }
}

}  // namespace

void attendre_systeme(std::chrono::milliseconds duree) { ::Sleep(static_cast<DWORD>(duree.count())); }

Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, Lecture lecture) {
  return remplacer_fichier(chemin, octets, lecture, Patience{});
}

Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, Lecture lecture,
                                 const Patience& patience) {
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
  if (resultat) resultat = renommer_par_dessus(temporaire, chemin.wstring(), patience);
  if (!resultat) ::DeleteFileW(temporaire.c_str());
  return resultat;
}

}  // namespace korvex
