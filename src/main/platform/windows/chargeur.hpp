// The WebView2 loader, WebView2Loader.dll beside the program, loaded by its full path so that
// no other copy is ever picked up, and the Runtime it finds.
#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <WebView2.h>

#include <string>

#include "resultat.hpp"

namespace korvex::plateforme {

struct ChargeurWebView2 {
  HMODULE bibliotheque = nullptr;
  decltype(&CreateCoreWebView2EnvironmentWithOptions) creer_environnement = nullptr;
  decltype(&GetAvailableCoreWebView2BrowserVersionString) version_disponible = nullptr;
};

// The loader and its two functions; the French cause when the file or a function is missing.
Resultat<ChargeurWebView2> charger_webview2();

// "0x80070002": how Windows people read an HRESULT.
std::string code_hresult(HRESULT resultat);

// The installed Runtime's version; the French cause when none is installed.
Resultat<std::wstring> version_runtime(const ChargeurWebView2& chargeur);

}  // namespace korvex::plateforme
