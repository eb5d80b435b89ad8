// A DLL that only lies in the program's working folder: whether the program can load it by its
// bare name tells which folders its DLL search takes.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
