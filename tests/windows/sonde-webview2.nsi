; Probe of packaging/windows/webview2.nsh for tests/windows/webview2.test.ts: a silent program
; that writes the WebView2 Runtime version the installer would find (nothing when it is missing)
; into webview2.txt beside itself. SORTIE: the probe's file.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "${SORTIE}"

; makensis works from this file's folder.
!addincludedir "../../packaging/windows"
!include webview2.nsh

Function .onInit
  SetRegView 64
FunctionEnd

Section
  Call VersionWebView2
  Pop $0
  FileOpen $1 "$EXEDIR\webview2.txt" w
  FileWrite $1 "$0"
  FileClose $1
SectionEnd
