; The Windows installer of the application, for the whole machine, in French.
; Built by scripts/construire-installeur-windows, which passes the product's identity
; (application/produit.json), the sharing server's ports, the folder of the cross-compiled
; host and the output file as defines.
;
; Installs: the program, WebView2Loader.dll and the icon under Program Files, Start-menu and
; desktop shortcuts, the entry of Windows' list of installed programs, and an inbound firewall
; rule for the sharing server's ports on private networks, from the local subnet only. The
; uninstaller removes exactly that, never the user's data (%LOCALAPPDATA%\<identifiant> and
; Documents\<nom>).
;
; Refuses Windows older than 10, and refuses to install or uninstall while the program is open
; (it holds the named mutex "<identifiant>-ouvert"). Installs only under Program Files, which
; only administrators may write: a folder such as C:\X would let any user plant a DLL beside
; the program.

!macro EXIGER NOM_DEFINE
  !ifndef ${NOM_DEFINE}
    !error "Définition manquante : -D${NOM_DEFINE}=… (scripts/construire-installeur-windows les passe toutes)"
  !endif
!macroend
!insertmacro EXIGER NOM
!insertmacro EXIGER VERSION
!insertmacro EXIGER VERSION_FICHIER
!insertmacro EXIGER IDENTIFIANT
!insertmacro EXIGER NOM_PAQUET
!insertmacro EXIGER AUTEURS
!insertmacro EXIGER PORT_PREMIER
!insertmacro EXIGER PORT_DERNIER
!insertmacro EXIGER SOURCE
!insertmacro EXIGER SORTIE

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define EXE "${NOM_PAQUET}.exe"
!define ICONE "${NOM_PAQUET}.ico"
!define CHARGEUR "WebView2Loader.dll"
!define DESINSTALLATEUR "desinstaller.exe"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIANT}"
!define REGLE_PAREFEU "${NOM} (partage Wi-Fi local)"
; Created by the program while it runs, in its session and in the machine's namespace.
!define MARQUE_OUVERT "${IDENTIFIANT}-ouvert"

Name "${NOM}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\${NOM}"
InstallDirRegKey HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
BrandingText "${NOM} ${VERSION}"

VIProductVersion "${VERSION_FICHIER}"
VIFileVersion "${VERSION_FICHIER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include webview2.nsh

!define MUI_ICON "${SOURCE}/${ICONE}"
!define MUI_UNICON "${SOURCE}/${ICONE}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "${NOM} s'installe dans le dossier « Program Files », que seuls les administrateurs peuvent modifier. Un autre dossier n'est pas accepté."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; Opened through Explorer, so the program runs as the user and not with the installer's rights.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Ouvrir ${NOM}"
!define MUI_FINISHPAGE_RUN_FUNCTION OuvrirProgramme
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "${NOM} va être retiré de cet ordinateur. Vos données sont conservées : le dossier « Documents\${NOM} » et les données de l'application restent en place."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "${NOM}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de ${NOM}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${AUTEURS}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "© ${AUTEURS}"

; Sets $0 to 1 when the mutex exists. One that this process may not open (another user's)
; exists too: OpenMutexW then fails with ERROR_ACCESS_DENIED (5).
!macro MARQUE_PRESENTE NOM_MARQUE
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${NOM_MARQUE}") p .r1 ?e'
  Pop $2
  ${If} $1 P<> 0
    System::Call 'kernel32::CloseHandle(p r1)'
    StrCpy $0 1
  ${ElseIf} $2 = 5
    StrCpy $0 1
  ${EndIf}
!macroend
; ProgrammeOuvert and un.ProgrammeOuvert: $0 = 1 when the program is open in any session, else 0.
!macro FONCTION_PROGRAMME_OUVERT PREFIXE
  Function ${PREFIXE}ProgrammeOuvert
    Push $1
    Push $2
    StrCpy $0 0
    !insertmacro MARQUE_PRESENTE "${MARQUE_OUVERT}"
    !insertmacro MARQUE_PRESENTE "Global\${MARQUE_OUVERT}"
    Pop $2
    Pop $1
  FunctionEnd
!macroend
!insertmacro FONCTION_PROGRAMME_OUVERT ""
!insertmacro FONCTION_PROGRAMME_OUVERT "un."

; Asks to close the program until it is closed, or stops (silently: stops at once).
!macro ATTENDRE_FERMETURE PREFIXE TEXTE
  ${Do}
    Call ${PREFIXE}ProgrammeOuvert
    ${IfThen} $0 = 0 ${|} ${Break} ${|}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${TEXTE}" /SD IDCANCEL IDRETRY +3
    ; The uninstaller would otherwise end with 0, as if it had done its work.
    SetErrorLevel 2
    Abort
  ${Loop}
!macroend

; A folder outside Program Files (once made whole: no "..", no short names) is not accepted.
Function DossierAccepte
  Push $1
  Push $2
  GetFullPathName $1 "$INSTDIR"
  StrLen $2 "$PROGRAMFILES64\"
  StrCpy $2 $1 $2
  ; StrCmp ignores the letter case, as Windows does for paths.
  ${If} $2 == "$PROGRAMFILES64\"
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $2
  Pop $1
FunctionEnd

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "${NOM} demande Windows 10 ou une version plus récente. Cet ordinateur a une version plus ancienne de Windows : l'installation s'arrête." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro ATTENDRE_FERMETURE "" "${NOM} est ouvert sur cet ordinateur. Fermez-le (dans chaque session où il est ouvert), puis cliquez sur Réessayer pour l'installer."
  ; A folder given with /D= outside Program Files is ignored.
  Call DossierAccepte
  ${If} $0 = 0
    StrCpy $INSTDIR "$PROGRAMFILES64\${NOM}"
  ${EndIf}
FunctionEnd

; The directory page's Next button stays off for a folder outside Program Files.
Function .onVerifyInstDir
  Call DossierAccepte
  ${If} $0 = 0
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
  !insertmacro ATTENDRE_FERMETURE "un." "${NOM} est ouvert sur cet ordinateur. Fermez-le (dans chaque session où il est ouvert), puis cliquez sur Réessayer pour le désinstaller."
FunctionEnd

Function OuvrirProgramme
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
FunctionEnd

; Runs netsh hidden; its exit code is only reported: a firewall that refuses must not stop the
; installation or the uninstallation.
!macro PAREFEU ARGUMENTS
  nsExec::Exec '"$SYSDIR\netsh.exe" advfirewall firewall ${ARGUMENTS}'
  Pop $0
  DetailPrint `Pare-feu Windows (netsh advfirewall firewall ${ARGUMENTS}) : $0`
!macroend

Section "${NOM}" SectionProgramme
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${SOURCE}/${EXE}"
  File "${SOURCE}/${CHARGEUR}"
  File "${SOURCE}/${ICONE}"
  WriteUninstaller "$INSTDIR\${DESINSTALLATEUR}"

  CreateShortCut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${ICONE}" 0
  CreateShortCut "$DESKTOP\${NOM}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${ICONE}" 0

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "${NOM}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "${AUTEURS}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\${ICONE}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\${DESINSTALLATEUR}"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLATEUR}" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "EstimatedSize" $0

  ; The same rule once, even over an earlier installation.
  !insertmacro PAREFEU 'delete rule name="${REGLE_PAREFEU}"'
  !insertmacro PAREFEU 'add rule name="${REGLE_PAREFEU}" dir=in action=allow protocol=TCP localport=${PORT_PREMIER}-${PORT_DERNIER} profile=private remoteip=localsubnet program="$INSTDIR\${EXE}" enable=yes'

  Call VersionWebView2
  Pop $0
  ${If} $0 == ""
    DetailPrint "Microsoft Edge WebView2 Runtime introuvable."
    MessageBox MB_OK|MB_ICONEXCLAMATION "${NOM} est installé, mais il a besoin de Microsoft Edge WebView2 Runtime pour afficher ses écrans, et ce composant de Windows est absent de cet ordinateur.$\r$\n$\r$\nPour l'obtenir sans connexion Internet ici :$\r$\n1. Sur un ordinateur relié à Internet, ouvrez https://developer.microsoft.com/microsoft-edge/webview2/ et téléchargez le « programme d'installation autonome » (Evergreen Standalone Installer) pour x64.$\r$\n2. Copiez-le sur une clé USB, puis lancez-le sur cet ordinateur.$\r$\n$\r$\nWindows Update l'installe aussi de lui-même dès que l'ordinateur est relié à Internet. Ouvrez ensuite ${NOM} depuis le menu Démarrer ou le bureau." /SD IDOK
  ${Else}
    DetailPrint "Microsoft Edge WebView2 Runtime $0 présent."
  ${EndIf}
SectionEnd

Section "Uninstall"
  ; A program still open keeps its file: ask to close it rather than leave half of it.
  ${Do}
    ClearErrors
    Delete "$INSTDIR\${EXE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${NOM} est encore ouvert. Fermez-le, puis cliquez sur Réessayer." /SD IDCANCEL IDRETRY reessayer
    Abort "${NOM} est encore ouvert : rien n'a été retiré."
    reessayer:
  ${Loop}

  Delete "$INSTDIR\${CHARGEUR}"
  Delete "$INSTDIR\${ICONE}"
  Delete "$INSTDIR\${DESINSTALLATEUR}"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${NOM}.lnk"
  Delete "$DESKTOP\${NOM}.lnk"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
  !insertmacro PAREFEU 'delete rule name="${REGLE_PAREFEU}"'
SectionEnd
