// Stands in for netsh.exe in a test prefix: appends its command line, in UTF-8, to the file named
// by KORVEX_JOURNAL_NETSH, then fails as a firewall that refuses would (exit code 1).
#include <stdio.h>
#include <windows.h>

int wmain(void) {
  wchar_t journal[MAX_PATH];
  if (!GetEnvironmentVariableW(L"KORVEX_JOURNAL_NETSH", journal, MAX_PATH)) return 2;
  const wchar_t* ligne = GetCommandLineW();
  char utf8[8192];
  const int taille = WideCharToMultiByte(CP_UTF8, 0, ligne, -1, utf8, sizeof utf8, NULL, NULL);
  if (taille <= 0) return 3;
  FILE* fichier = _wfopen(journal, L"ab");
  if (!fichier) return 4;
  fprintf(fichier, "%s\n", utf8);
  fclose(fichier);
  return 1;
}
