// On Windows: a protected access list (nothing inherited from the folder) whose only entry
// allows the user this process runs as.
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
  SECURITY_DESCRIPTOR_CONTROL controle = 0;
  DWORD revision = 0;
  if (liste == nullptr || !::GetSecurityDescriptorControl(descripteur, &controle, &revision) ||
      !(controle & SE_DACL_PROTECTED) || liste->AceCount != 1)
    return false;
  void* entree = nullptr;
  if (!::GetAce(liste, 0, &entree)) return false;
  const auto* autorisation = static_cast<ACCESS_ALLOWED_ACE*>(entree);
  if (autorisation->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) return false;

  HANDLE jeton = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &jeton)) return false;
  DWORD taille = 0;
  ::GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
  auto tampon = std::make_unique<unsigned char[]>(taille);
  const bool lu = ::GetTokenInformation(jeton, TokenUser, tampon.get(), taille, &taille);
  ::CloseHandle(jeton);
  return lu && ::EqualSid(const_cast<DWORD*>(&autorisation->SidStart),
                          reinterpret_cast<TOKEN_USER*>(tampon.get())->User.Sid);
}

}  // namespace korvex::essais
