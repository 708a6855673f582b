; The game's installer, made by the windows_packages target (packaging/windows/CMakeLists.txt):
;   makensis -DVERSION=1.0.0 -DVERSION4=1.0.0.0 -DSTAGE=<the zip's folder> -DICON=<.ico>
;            -DOUTFILE=<setup.exe> vortiq-arena.nsi
; It installs for the current user (the default, into %LOCALAPPDATA%\Programs) or, as an
; administrator, for all users (into Program Files): a page to choose, or /CurrentUser and
; /AllUsers on the command line; /S installs silently. The player's own files in %APPDATA% and
; %LOCALAPPDATA% are never the installer's or the uninstaller's.

!ifndef VERSION | VERSION4 | STAGE | ICON | OUTFILE
  !error "VERSION, VERSION4, STAGE, ICON and OUTFILE are given on the command line"
!endif

Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define NAME "Vortiq Arena"
!define PUBLISHER "Corvane"
!define EXE "vortiq-arena.exe"
!define UNINSTALLER "Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VortiqArena"
; The game keeps its files in the player's folders when this file is beside it
; (engine/genUtils.cpp): a per-user install's folder can be written, yet an update or an
; uninstall must not meet the player's files there.
!define MARKER "installed.txt"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"

VIProductVersion ${VERSION4}
VIFileVersion ${VERSION4}
VIAddVersionKey ProductName "${NAME}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "(C) 2026 ${PUBLISHER}"
VIAddVersionKey FileDescription "${NAME} installer"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey ProductVersion "${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Section "${NAME}"
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; Over an earlier install its data goes first, so no file a newer version dropped stays; a
  ; folder without the marker is not ours to clear.
  ${If} ${FileExists} "$INSTDIR\${MARKER}"
    RMDir /r "$INSTDIR\data"
    RMDir /r "$INSTDIR\licences"
  ${EndIf}
  File "${STAGE}\${EXE}"
  File "${STAGE}\README.txt"
  File /r "${STAGE}\data"
  File /r "${STAGE}\licences"
  FileOpen $0 "$INSTDIR\${MARKER}" w
  FileWrite $0 "This copy of ${NAME} was installed: it keeps your settings, high scores and saved$\r$\n"
  FileWrite $0 "game in %APPDATA%\${NAME}\ and its log in %LOCALAPPDATA%\${NAME}\.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; SHCTX is HKLM for all users and HKCU for one, as MultiUser set the shell context.
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ; The uninstaller removes the install it belongs to: the all-users one when that key names
  ; its folder, else the current user's.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    ${If} $MultiUser.Privileges != "Admin"
    ${AndIf} $MultiUser.Privileges != "Power"
      MessageBox MB_OK|MB_ICONSTOP "${NAME} was installed for all users: uninstalling it needs an administrator." /SD IDOK
      Quit
    ${EndIf}
    Call un.MultiUser.InstallMode.AllUsers
  ${Else}
    Call un.MultiUser.InstallMode.CurrentUser
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\data"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\${MARKER}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"  ; only when empty: anything the player put there stays
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
