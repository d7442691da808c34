; The setup program for 64-bit Windows: the plug-in into the folder VST hosts scan, the command line,
; the guide and the examples into the program folder, Start menu, Send To, and Apps & features.
;   makensis -DVERSION=1.6.2 -DSTAGE=DIR -DPAYLOAD=FILE.nsh -DOUTFILE=SETUP.exe murik-setup.nsi
; STAGE is the release archive's folder; PAYLOAD lists its example patches (InstallExamples,
; RemoveExamples), so the uninstaller removes those and never a patch the user put beside them.

Unicode true
; the x86 stubs do not start on a 64-bit-only Windows (or Wine); the product is 64-bit anyway
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma
; no Ignore on a file that cannot be written: a half-installed product is worse than none
AllowSkipFiles off

!define PRODUCT "Murik RE Converter"
!define PUBLISHER "Tolvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER "Uninstall.exe"
!define START_MENU "$SMPROGRAMS\${PRODUCT}"
!define SEND_TO "$SENDTO\${PRODUCT}.lnk"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright Tolvane"

Var PluginFolder
; the plug-in folder of the last installation, "" before the first
Var RememberedPluginFolder
; "1" when this product made the plug-in folder, so that the uninstaller may remove it once empty
Var PluginFolderMade

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include folders.nsh
!include plugin_file.nsh
!include "${PAYLOAD}"

!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "VST plug-in folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where your host finds the plug-in."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup puts the plug-in Murik_RE_Converter.dll into this folder. Choose the folder your VST host scans for VST 2 plug-ins; a later installation starts from the folder you choose here."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST plug-in folder"
!define MUI_DIRECTORYPAGE_VARIABLE $PluginFolder
; NSIS would grey Next for a folder it cannot use without saying why; the leave function says it
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE PluginFolderLeave
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "Program folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where murik-convert.exe, the user guide and the examples go."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup puts murik-convert.exe (the batch converter, also in Explorer's Send To menu), the user guide and the example patches into this folder."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Program folder"
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE ProgramFolderLeave
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\User Guide.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the user guide"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The folder of the last installation, else the one VST installers share, else the usual one.
Function .onInit
  SetRegView 64
  ReadRegStr $RememberedPluginFolder HKLM "${UNINSTALL_KEY}" "PluginFolder"
  ReadRegStr $PluginFolderMade HKLM "${UNINSTALL_KEY}" "PluginFolderMade"
  StrCpy $PluginFolder $RememberedPluginFolder
  ${If} $PluginFolder == ""
    ReadRegStr $PluginFolder HKLM "SOFTWARE\VST" "VSTPluginsPath"
  ${EndIf}
  ${If} $PluginFolder == ""
    StrCpy $PluginFolder "$PROGRAMFILES64\VstPlugins"
  ${EndIf}
FunctionEnd

; Stays on the page, saying why, when the folder cannot take the files.
!macro RefuseUnusableFolder FOLDER WHAT
  Push "${FOLDER}"
  Call FolderProblem
  Pop $0
  GetInstDirError $1
  ${If} $0 == ""
  ${AndIf} $1 == 2
    StrCpy $0 "its drive has not enough free space"
  ${EndIf}
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "The ${WHAT} $\"${FOLDER}$\" cannot be used: $0.$\r$\n$\r$\nPlease choose another folder."
    Abort
  ${EndIf}
!macroend

Function PluginFolderLeave
  !insertmacro RefuseUnusableFolder $PluginFolder "VST plug-in folder"
FunctionEnd

Function ProgramFolderLeave
  !insertmacro RefuseUnusableFolder $INSTDIR "program folder"
FunctionEnd

; Makes FOLDER, or ends a (silent) installation before it has written anything.
!macro MakeUsableFolder FOLDER WHAT
  Push "${FOLDER}"
  Call FolderProblem
  Pop $0
  ${If} $0 != ""
    DetailPrint "The ${WHAT} ${FOLDER} cannot be used: $0"
    ; a silent installation says it through its exit status, as NSIS's own "aborted by script"
    SetErrorLevel 2
    Abort "The ${WHAT} ${FOLDER} cannot be used: $0."
  ${EndIf}
  CreateDirectory "${FOLDER}"
!macroend

Section "Murik RE Converter"
  SectionIn RO
  ${If} $PluginFolder != $RememberedPluginFolder
    StrCpy $PluginFolderMade ""
    ${IfNot} ${FileExists} "$PluginFolder\*.*"
      StrCpy $PluginFolderMade "1"
    ${EndIf}
  ${EndIf}
  !insertmacro MakeUsableFolder $PluginFolder "VST plug-in folder"
  !insertmacro MakeUsableFolder $INSTDIR "program folder"

  ; the plug-in first: when it is in use, the installation ends with everything as it was
  !insertmacro InstallPluginFile "${STAGE}\Murik_RE_Converter.dll"

  SetOutPath "$INSTDIR"
  File "${STAGE}\murik-convert.exe"
  File "${STAGE}\User Guide.txt"
  SetOutPath "$INSTDIR\Examples"
  !insertmacro InstallExamples "${STAGE}\Examples"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetOutPath "$INSTDIR"
  ; the Start menu of everyone, as the program is everyone's; Send To exists only per user
  SetShellVarContext all
  CreateDirectory "${START_MENU}"
  CreateShortCut "${START_MENU}\User Guide.lnk" "$INSTDIR\User Guide.txt"
  CreateShortCut "${START_MENU}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\${UNINSTALLER}"
  SetShellVarContext current
  ; Explorer adds the chosen folders and patches as arguments, as when they are dropped on the program
  CreateShortCut "${SEND_TO}" "$INSTDIR\murik-convert.exe" "" "$INSTDIR\murik-convert.exe" 0 SW_SHOWNORMAL "" \
    "Convert the patches into Murik presets"

  Call WriteAppsEntry
SectionEnd

Function WriteAppsEntry
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "PluginFolder" "$PluginFolder"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "PluginFolderMade" "$PluginFolderMade"
FunctionEnd

Function un.onInit
  SetRegView 64
  ReadRegStr $PluginFolder HKLM "${UNINSTALL_KEY}" "PluginFolder"
  ReadRegStr $PluginFolderMade HKLM "${UNINSTALL_KEY}" "PluginFolderMade"
FunctionEnd

; Uninstall.exe goes on from a copy of itself and ends, and a program that is still ending cannot
; be deleted: on a loaded machine the copy came to it first, and it stayed. So the copy tries again
; for up to a minute. Run in place (_?=), the uninstaller is the running program, and stays.
Function un.DeleteUninstaller
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} $EXEDIR == $INSTDIR
    Return
  ${EndIf}
  StrCpy $0 0
  ${DoWhile} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ${If} $0 >= 600
      ${ExitDo}
    ${EndIf}
    Sleep 100
    Delete "$INSTDIR\${UNINSTALLER}"
    IntOp $0 $0 + 1
  ${Loop}
FunctionEnd

; Only what setup put there: presets, reports and other plug-ins stay, and so do their folders.
Section "Uninstall"
  ; the plug-in first: while a host holds it, the uninstallation ends with everything in place
  ${If} $PluginFolder != ""
    Call un.RemovePlugin
    ${If} $PluginFolderMade == "1"
      RMDir "$PluginFolder"
    ${EndIf}
  ${EndIf}

  Delete "$INSTDIR\murik-convert.exe"
  Delete "$INSTDIR\User Guide.txt"
  !insertmacro RemoveExamples "$INSTDIR\Examples"
  RMDir "$INSTDIR\Examples"
  Call un.DeleteUninstaller
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "${START_MENU}\User Guide.lnk"
  Delete "${START_MENU}\Uninstall ${PRODUCT}.lnk"
  RMDir "${START_MENU}"
  SetShellVarContext current
  Delete "${SEND_TO}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
