// On Windows: an access list that allows the user this process runs as, and nobody else.
#include "fichier_prive.hpp"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>

#include <memory>

namespace korvex::essais {

bool lisible_par_le_proprietaire_seul(const std::filesystem::path& chemin) {
  PACL liste = nullptr;
  PSECURITY_DESCRIPTOR descripteur = nullptr;
  if (::GetNamedSecurityInfoW(chemin.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &liste, nullptr, &descripteur) != ERROR_SUCCESS)
    return false;
  const std::unique_ptr<void, decltype(&::LocalFree)> garde(descripteur, &::LocalFree);
  if (liste == nullptr) return false;  // no list at all: everyone may read

  HANDLE jeton = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &jeton)) return false;
  DWORD taille = 0;
  ::GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
  auto tampon = std::make_unique<unsigned char[]>(taille);
  const bool lu = ::GetTokenInformation(jeton, TokenUser, tampon.get(), taille, &taille);
  ::CloseHandle(jeton);
  if (!lu) return false;
  const PSID utilisateur = reinterpret_cast<TOKEN_USER*>(tampon.get())->User.Sid;
  unsigned char systeme_octets[SECURITY_MAX_SID_SIZE] = {};
  DWORD taille_systeme = sizeof systeme_octets;
  if (!::CreateWellKnownSid(WinLocalSystemSid, nullptr, systeme_octets, &taille_systeme)) return false;

  // Every entry that allows anything names the user, or the system itself (which reads every
  // file anyway, and which Wine adds to each list); and the user is among them.
  bool pour_utilisateur = false;
  for (DWORD i = 0; i < liste->AceCount; ++i) {
    void* entree = nullptr;
    if (!::GetAce(liste, i, &entree)) return false;
    const auto* autorisation = static_cast<ACCESS_ALLOWED_ACE*>(entree);
    if (autorisation->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* sid = const_cast<DWORD*>(&autorisation->SidStart);
    if (::EqualSid(sid, utilisateur)) {
      pour_utilisateur = true;
    } else if (!::EqualSid(sid, systeme_octets)) {
      return false;
    }
  }
  return pour_utilisateur;
}

}  // namespace korvex::essais
