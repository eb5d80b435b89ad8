/*
 * Appends JSON lines to a file and runs queued functions from a message loop. plus_tard puts a
 * function in a deque and posts one message to a message-only window, whose procedure takes one
 * function per message, so tasks run in the order they were queued. File, deque and window are
 * globals created or filled on demand without a lock, so the code relies on being used from one
 * thread.
 */
#include "journal.hpp"

#include <cstdio>
#include <deque>

namespace doublure {
namespace {

constexpr UINT message_tache = WM_APP + 7;
constexpr const wchar_t* classe_taches = L"KorvexDoublureTaches";

// Never closed: the last lines are written while the process ends.
std::FILE* fichier_journal = nullptr;
std::deque<std::function<void()>> taches;
HWND fenetre_taches = nullptr;

LRESULT CALLBACK procedure_taches(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
  if (message != message_tache) return ::DefWindowProcW(fenetre, message, w, l);
  if (taches.empty()) return 0;
  // Taken out of the queue before it runs: the task may queue others, or pump messages and
  // re-enter this procedure, which would otherwise run it twice.
  auto tache = std::move(taches.front());
  taches.pop_front();
  tache();
  return 0;
}

}  // namespace

std::wstring dossier() {
  wchar_t tampon[2048];
  const DWORD taille = ::GetEnvironmentVariableW(L"KORVEX_DOUBLURE", tampon, 2048);
  // A result of 2048 or more is the size needed, not a length copied, so it falls back to the
  // current folder like an unset variable.
  if (taille == 0 || taille >= 2048) return L".";
  return std::wstring(tampon, taille);
}

std::string utf8(const wchar_t* texte) {
  if (texte == nullptr) return {};
  // Length -1 counts the terminator: "abc" gives 4, hence the string of 3.
  const int taille = ::WideCharToMultiByte(CP_UTF8, 0, texte, -1, nullptr, 0, nullptr, nullptr);
  if (taille <= 1) return {};
  std::string resultat(static_cast<std::size_t>(taille - 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, texte, -1, resultat.data(), taille, nullptr, nullptr);
  return resultat;
}

std::wstring utf16(const std::string& texte) {
  if (texte.empty()) return {};
  const int taille = ::MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
  std::wstring resultat(static_cast<std::size_t>(taille), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), resultat.data(), taille);
  return resultat;
}

void journaliser(const nlohmann::json& ligne) {
  if (fichier_journal == nullptr) {
    fichier_journal = ::_wfopen((dossier() + L"\\journal.jsonl").c_str(), L"ab");
    if (fichier_journal == nullptr) return;
  }
  // Invalid UTF-8 is replaced, where the default handler would throw.
  const auto texte = ligne.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fwrite(texte.data(), 1, texte.size(), fichier_journal);
  // Flushed at once, so the line outlives a process that ends abruptly.
  std::fflush(fichier_journal);
}

void plus_tard(std::function<void()> tache) {
  if (fenetre_taches == nullptr) {
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof classe;
    classe.lpfnWndProc = &procedure_taches;
    classe.hInstance = ::GetModuleHandleW(nullptr);
    classe.lpszClassName = classe_taches;
    ::RegisterClassExW(&classe);
    fenetre_taches =
        ::CreateWindowExW(0, classe_taches, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, classe.hInstance, nullptr);
  }
  taches.push_back(std::move(tache));
  ::PostMessageW(fenetre_taches, message_tache, 0, 0);
}

std::size_t taches_en_attente() { return taches.size(); }

}  // namespace doublure
