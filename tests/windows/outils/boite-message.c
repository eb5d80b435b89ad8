// Reads a message box of another program in the same Wine prefix, as its user would, then
// answers it: waits (60 s at most) for a visible dialog box of another process whose title is not
// the one given to skip, writes its title and its text in UTF-8 on two lines, then presses the
// button given by its number (1 OK, 2 Cancel). Exit code 1 when no box came.
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

// The static text of a message box has this identifier.
#define ID_TEXTE 0xFFFF

struct Recherche {
  const wchar_t* titre_ignore;
  HWND trouvee;
};

static BOOL CALLBACK examiner(HWND fenetre, LPARAM parametre) {
  struct Recherche* recherche = (struct Recherche*)parametre;
  wchar_t classe[16];
  DWORD processus = 0;
  GetWindowThreadProcessId(fenetre, &processus);
  if (processus == GetCurrentProcessId() || !IsWindowVisible(fenetre)) return TRUE;
  if (!GetClassNameW(fenetre, classe, 16) || wcscmp(classe, L"#32770") != 0) return TRUE;
  wchar_t titre[512];
  GetWindowTextW(fenetre, titre, 512);
  if (recherche->titre_ignore && wcscmp(titre, recherche->titre_ignore) == 0) return TRUE;
  if (!GetDlgItem(fenetre, ID_TEXTE)) return TRUE;
  recherche->trouvee = fenetre;
  return FALSE;
}

static void ecrire(const wchar_t* texte) {
  char utf8[8192];
  if (WideCharToMultiByte(CP_UTF8, 0, texte, -1, utf8, sizeof utf8, NULL, NULL) > 0) fputs(utf8, stdout);
  fputc('\n', stdout);
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  struct Recherche recherche = {argc > 2 ? argv[2] : NULL, NULL};
  const ULONGLONG limite = GetTickCount64() + 60000;
  while (!recherche.trouvee && GetTickCount64() < limite) {
    EnumWindows(examiner, (LPARAM)&recherche);
    if (!recherche.trouvee) Sleep(100);
  }
  if (!recherche.trouvee) return 1;
  wchar_t titre[512], texte[4096];
  GetWindowTextW(recherche.trouvee, titre, 512);
  GetDlgItemTextW(recherche.trouvee, ID_TEXTE, texte, 4096);
  ecrire(titre);
  ecrire(texte);
  fflush(stdout);
  PostMessageW(recherche.trouvee, WM_COMMAND, MAKEWPARAM(_wtoi(argv[1]), BN_CLICKED), 0);
  return 0;
}
