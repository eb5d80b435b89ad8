// Named mutexes: one in the session's namespace, one in the machine's, so the installer (run as
// an administrator, perhaps from another user's session) sees a program open in any session.
#include <windows.h>

#include "instance.hpp"
#include "utf16.hpp"

namespace korvex {

void marquer_programme_ouvert() {
  const std::wstring nom = en_utf16(nom_marque_programme_ouvert());
  // Never closed: the system closes them when the process ends, however it ends.
  for (const std::wstring& espace : {std::wstring(), std::wstring(L"Global\\")}) {
    static_cast<void>(::CreateMutexW(nullptr, FALSE, (espace + nom).c_str()));
  }
}

}  // namespace korvex
