; The setup program for 64-bit Windows: the plug-in into the folder VST hosts scan, the command line,
; the guide, the licence and the examples into the program folder, Start menu, Send To, Explorer's
; verb, and Apps & features. One installation wherever it moves: installing into other folders
; moves the files there (record.nsh).
;   makensis -DVERSION=1.6.2 -DCOPYRIGHT=TEXT -DSTAGE=DIR -DSETUP_ONLY=DIR -DPAYLOAD=FILE.nsh -DOUTFILE=SETUP.exe murik-setup.nsi
; STAGE is the release archive's folder, SETUP_ONLY holds what only an installation uses (Explorer's
; verb); PAYLOAD names the example patches (ForEachExample).
; Silently: setup.exe /S [/VSTDIR=FOLDER] [/DOWNGRADE] [/D=FOLDER, last and unquoted].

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
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "Murik_RE_Converter-${VERSION}-setup.exe"

Var PluginFolder
; the folders of the last installation, "" before the first
Var RememberedPluginFolder
Var RememberedProgramFolder
; the sizes of what each folder page installs, in KB
Var PluginSize
Var ProgramSize

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include folders.nsh
!include record.nsh
!include plugin_file.nsh
!include versions.nsh
!include explorer_verb.nsh
!include folder_page.nsh
!include "${PAYLOAD}"

!define MUI_ABORTWARNING
!define MUI_ICON setup.ico
!define MUI_UNICON setup.ico
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP header.bmp
!define MUI_HEADERIMAGE_UNBITMAP header.bmp
!define MUI_WELCOMEFINISHPAGE_BITMAP welcome.bmp
!define MUI_UNWELCOMEFINISHPAGE_BITMAP welcome.bmp

!define MUI_WELCOMEPAGE_TITLE "${PRODUCT} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "$VersionLine$\r$\n$\r$\nSetup puts the VST 2.4 plug-in into the folder your host scans, and murik-convert.exe, the user guide and the example patches into a program folder.$\r$\n$\r$\nClose your VST host before you go on (or remove the plug-in from it): while a host has the plug-in loaded, setup cannot replace it.$\r$\n$\r$\nPress Next to go on."
!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "${PRODUCT} is free software under the MIT licence."
!define MUI_LICENSEPAGE_TEXT_TOP "The licence of ${PRODUCT} (the notices of the libraries inside it are in Third-party notices.txt):"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Press I Agree to accept the licence and go on."
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"

!define MUI_PAGE_HEADER_TEXT "VST plug-in folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where your host finds the plug-in."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup puts the plug-in Murik_RE_Converter.dll into this folder. Choose the folder your VST host scans for VST 2 plug-ins; a later installation starts from the folder you choose here."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST plug-in folder"
!define FOLDER_PAGE_BROWSE_TEXT "Select the folder your VST host scans for VST 2 plug-ins, where setup puts Murik_RE_Converter.dll:"
!define MUI_DIRECTORYPAGE_VARIABLE $PluginFolder
!define MUI_PAGE_CUSTOMFUNCTION_PRE PluginFolderPre
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE PluginFolderLeave
!insertmacro FOLDER_PAGE

!define MUI_PAGE_HEADER_TEXT "Program folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where murik-convert.exe, the user guide and the examples go."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup puts murik-convert.exe (the batch converter, also in Explorer's right-click menu and Send To), the user guide, the licence and the example patches into this folder."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Program folder"
!define FOLDER_PAGE_BROWSE_TEXT "Select the folder for murik-convert.exe, the user guide and the example patches:"
!define MUI_PAGE_CUSTOMFUNCTION_PRE ProgramFolderPre
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ProgramFolderShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE ProgramFolderLeave
!insertmacro FOLDER_PAGE

Page custom SummaryShow

!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "${PRODUCT} ${VERSION} is installed"
!define MUI_FINISHPAGE_TEXT "The plug-in Murik_RE_Converter.dll is in $PluginFolder.$\r$\n$\r$\nStart your host and let it rescan its plug-ins."
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\User Guide.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the user guide"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "This removes the plug-in $PluginFolder\${PLUGIN_DLL}, the program folder below, the Start menu folder, Send To and Explorer's $\"${VERB_TEXT}$\". Presets, reports and other plug-ins stay."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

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
!macroend

!macro InstallFile SOURCE NAME
  File "/oname=${NAME}" "${SOURCE}"
  !insertmacro RecordFile "$OUTDIR\${NAME}"
!macroend

!macro InstallExample NAME
  !insertmacro InstallFile "${STAGE}\Examples\${NAME}" "${NAME}"
!macroend

; What a setup of before the record (1.6.2 and older) installed, recorded as an earlier run's, so
; that this run moves or replaces it as its own.
!macro AdoptFile PATH
  WriteRegStr HKLM "${FILES_KEY}" "${PATH}" "0"
!macroend
!macro AdoptExample NAME
  !insertmacro AdoptFile "$RememberedProgramFolder\Examples\${NAME}"
!macroend

Function AdoptUnrecordedInstallation
  ClearErrors
  EnumRegValue $0 HKLM "${FILES_KEY}" 0
  ${If} $RememberedProgramFolder == ""
  ${OrIf} $0 != ""
    Return
  ${EndIf}
  ${If} $RememberedPluginFolder != ""
    !insertmacro AdoptFile "$RememberedPluginFolder\${PLUGIN_DLL}"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "PluginFolderMade"
    ${IfThen} $0 == "1" ${|} WriteRegStr HKLM "${FOLDERS_KEY}" "$RememberedPluginFolder" "" ${|}
  ${EndIf}
  !insertmacro AdoptFile "$RememberedProgramFolder\murik-convert.exe"
  !insertmacro AdoptFile "$RememberedProgramFolder\User Guide.txt"
  !insertmacro AdoptFile "$RememberedProgramFolder\${UNINSTALLER}"
  !insertmacro ForEachExample AdoptExample
  ; their uninstaller removed these folders once empty, as if setup had made them
  WriteRegStr HKLM "${FOLDERS_KEY}" "$RememberedProgramFolder\Examples" ""
  WriteRegStr HKLM "${FOLDERS_KEY}" "$RememberedProgramFolder" ""
  SetShellVarContext all
  WriteRegStr HKLM "${FOLDERS_KEY}" "${START_MENU}" ""
  SetShellVarContext current
  DeleteRegValue HKLM "${UNINSTALL_KEY}" "PluginFolderMade"
FunctionEnd

Section "Plug-in" PluginSection
  SectionIn RO
  ; both folders checked before anything is written
  !insertmacro TrimFolder $PluginFolder
  !insertmacro TrimFolder $INSTDIR
  !insertmacro MakeUsableFolder $PluginFolder "VST plug-in folder"
  !insertmacro MakeUsableFolder $INSTDIR "program folder"
  Call AdoptUnrecordedInstallation
  Call StartGeneration

  ; the plug-in first: when it is in use, the installation ends with everything as it was
  Push $PluginFolder
  Call MakeFolder
  !insertmacro InstallPluginFile "${STAGE}\${PLUGIN_DLL}"
  !insertmacro RecordFile "$PluginFolder\${PLUGIN_DLL}"
SectionEnd

Section "Program" ProgramSection
  SectionIn RO
  Push $INSTDIR
  Call MakeFolder
  SetOutPath "$INSTDIR"
  !insertmacro InstallFile "${STAGE}\murik-convert.exe" "murik-convert.exe"
  !insertmacro InstallFile "${SETUP_ONLY}\${VERB_DLL}" "${VERB_DLL}"
  !insertmacro InstallFile "${STAGE}\User Guide.txt" "User Guide.txt"
  !insertmacro InstallFile "${STAGE}\LICENSE.txt" "LICENSE.txt"
  !insertmacro InstallFile "${STAGE}\Third-party notices.txt" "Third-party notices.txt"
  Push "$INSTDIR\Examples"
  Call MakeFolder
  SetOutPath "$INSTDIR\Examples"
  !insertmacro ForEachExample InstallExample
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  !insertmacro RecordFile "$INSTDIR\${UNINSTALLER}"

  SetOutPath "$INSTDIR"
  ; the Start menu of everyone, as the program is everyone's; Send To exists only per user
  SetShellVarContext all
  Push "${START_MENU}"
  Call MakeFolder
  CreateShortCut "${START_MENU}\User Guide.lnk" "$INSTDIR\User Guide.txt"
  !insertmacro RecordFile "${START_MENU}\User Guide.lnk"
  CreateShortCut "${START_MENU}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\${UNINSTALLER}"
  !insertmacro RecordFile "${START_MENU}\Uninstall ${PRODUCT}.lnk"
  SetShellVarContext current
  ; Explorer adds the chosen folders and patches as arguments, as when they are dropped on the program
  CreateShortCut "${SEND_TO}" "$INSTDIR\murik-convert.exe" "" "$INSTDIR\murik-convert.exe" 0 SW_SHOWNORMAL "" \
    "Convert the patches into Murik presets"
  !insertmacro RecordFile "${SEND_TO}"
  Call RegisterExplorerVerb

  Call ForgetEarlierFiles
  Call RemoveEmptyMadeFolders
  Call WriteAppsEntry
SectionEnd

; The folder of the last installation, else the one VST installers share, else the usual one;
; /VSTDIR= before all.
Function .onInit
  SetRegView 64
  ReadRegStr $RememberedPluginFolder HKLM "${UNINSTALL_KEY}" "PluginFolder"
  ReadRegStr $RememberedProgramFolder HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $PluginFolder $RememberedPluginFolder
  ${If} $PluginFolder == ""
    ReadRegStr $PluginFolder HKLM "SOFTWARE\VST" "VSTPluginsPath"
  ${EndIf}
  ${If} $PluginFolder == ""
    StrCpy $PluginFolder "$PROGRAMFILES64\VstPlugins"
  ${EndIf}
  ${GetParameters} $0
  Push $0
  Call VstDirOption
  Pop $1
  ${IfThen} $1 != "" ${|} StrCpy $PluginFolder $1 ${|}
  !insertmacro TrimFolder $PluginFolder
  !insertmacro TrimFolder $INSTDIR

  Call ReadInstalledVersion
  Push $0
  Call RefuseUnaskedDowngrade

  SectionGetSize ${PluginSection} $PluginSize
  SectionGetSize ${ProgramSection} $ProgramSize
FunctionEnd

; Each folder page counts the space of its own files: the other section weighs nothing meanwhile.
!macro ShowSizes PLUGIN PROGRAM
  SectionSetSize ${PluginSection} ${PLUGIN}
  SectionSetSize ${ProgramSection} ${PROGRAM}
!macroend

Function PluginFolderPre
  !insertmacro ShowSizes $PluginSize 0
FunctionEnd

Function ProgramFolderPre
  !insertmacro ShowSizes 0 $ProgramSize
FunctionEnd

; The page shows the folder of the last installation (InstallDirRegKey) with a backslash after
; it; the folder is shown again as setup keeps it.
Function ProgramFolderShow
  SendMessage $mui.DirectoryPage.Directory ${WM_SETTEXT} 0 "STR:$INSTDIR"
FunctionEnd

; Stays on the page, saying why, when the folder cannot take the files.
!macro RefuseUnusableFolder FOLDER WHAT
  !insertmacro TrimFolder ${FOLDER}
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

; "FOLDER (moved from OLD)" when the last installation was elsewhere.
!macro Moving NEW OLD OUT
  StrCpy ${OUT} ""
  ${If} ${OLD} != ""
  ${AndIf} ${OLD} != ${NEW}
    StrCpy ${OUT} "$\r$\n      (moved from ${OLD}, where setup removes it)"
  ${EndIf}
!macroend

; Every place setup will write, before the Install button.
Function SummaryShow
  !insertmacro ShowSizes $PluginSize $ProgramSize
  !insertmacro MUI_HEADER_TEXT "Ready to install" "Where ${PRODUCT} ${VERSION} goes; press Install to install it, Back to change a folder."
  nsDialogs::Create 1018
  Pop $0
  !insertmacro Moving $PluginFolder $RememberedPluginFolder $1
  !insertmacro Moving $INSTDIR $RememberedProgramFolder $2
  ${GetFileName} $PROFILE $3
  ${NSD_CreateLabel} 0 0 100% 100% "$VersionLine$\r$\n$\r$\nThe plug-in ${PLUGIN_DLL}:$\r$\n      $PluginFolder$1$\r$\nmurik-convert.exe, the user guide, the licence and the examples:$\r$\n      $INSTDIR$2$\r$\nThe Start menu folder $\"${PRODUCT}$\", for every user.$\r$\nExplorer's right-click $\"${VERB_TEXT}$\" on patches and folders, for every user.$\r$\nSend To $\"${PRODUCT}$\", for $3 (the account installing).$\r$\nApps && features: ${PRODUCT} ${VERSION}."
  Pop $0
  nsDialogs::Show
FunctionEnd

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
  IntOp $0 $PluginSize + $ProgramSize
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "PluginFolder" "$PluginFolder"
FunctionEnd

Function un.onInit
  SetRegView 64
  ReadRegStr $PluginFolder HKLM "${UNINSTALL_KEY}" "PluginFolder"
FunctionEnd

; Uninstall.exe goes on from a copy of itself and ends, and a program that is still ending cannot
; be deleted: on a loaded machine the copy came to it first, and it stayed. So the copy tries again
; for up to a minute. Run in place (_?=), the uninstaller is the running program, and stays.
Function un.DeleteUninstaller
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} $EXEDIR == $INSTDIR
    Return
  ${EndIf}
  Push $0
  StrCpy $0 0
  ${DoWhile} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ${If} $0 >= 600
      ${ExitDo}
    ${EndIf}
    Sleep 100
    Delete "$INSTDIR\${UNINSTALLER}"
    IntOp $0 $0 + 1
  ${Loop}
  Pop $0
FunctionEnd

; Only what setup put there, wherever it went: presets, reports and other plug-ins stay, and so do
; their folders.
Section "Uninstall"
  ; the plug-in first: while a host holds it, the uninstallation ends with everything in place
  ${If} $PluginFolder != ""
    Call un.RemovePlugin
  ${EndIf}
  Call un.UnregisterExplorerVerb
  Call un.RemoveRecordedFiles
  Call un.RemoveEmptyMadeFolders
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
