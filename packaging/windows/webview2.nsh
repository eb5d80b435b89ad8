; Microsoft's documented detection of the WebView2 Runtime (Evergreen): the "pv" value of the
; EdgeUpdate client key, machine-wide (as a 32-bit program sees it on a 64-bit Windows, then
; natively) or for the current user. The runtime is there when a value exists and is neither
; empty nor "0.0.0.0" (what an uninstall leaves behind).
; https://learn.microsoft.com/microsoft-edge/webview2/concepts/distribution#detect-if-a-webview2-runtime-is-already-installed
!include LogicLib.nsh

!define CLIENT_WEBVIEW2 "Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"

!macro LIRE_VERSION_WEBVIEW2 RACINE CLE
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    ReadRegStr $0 ${RACINE} "${CLE}" "pv"
  ${EndIf}
!macroend

; Pushes the runtime's version onto the stack, or "" when it is missing.
Function VersionWebView2
  Push $0
  StrCpy $0 ""
  !insertmacro LIRE_VERSION_WEBVIEW2 HKLM "SOFTWARE\WOW6432Node\${CLIENT_WEBVIEW2}"
  !insertmacro LIRE_VERSION_WEBVIEW2 HKLM "SOFTWARE\${CLIENT_WEBVIEW2}"
  !insertmacro LIRE_VERSION_WEBVIEW2 HKCU "Software\${CLIENT_WEBVIEW2}"
  ${If} $0 == "0.0.0.0"
    StrCpy $0 ""
  ${EndIf}
  Exch $0
FunctionEnd
