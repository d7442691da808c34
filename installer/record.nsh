; The record of one installation, wherever it moved: every file setup ever put anywhere and every
; folder it made, kept beside the Apps & features entry. A file installed by this run is marked
; with this run's generation; once it has installed, what an earlier run put elsewhere goes.
; Uninstalling goes by the same record: those files, then those folders once empty, parents
; included; never another file.

!include LogicLib.nsh
!include FileFunc.nsh

!define FILES_KEY "${UNINSTALL_KEY}\Installed files"
!define FOLDERS_KEY "${UNINSTALL_KEY}\Made folders"

; this run's mark on the files it installs
Var Generation

!macro RecordFile PATH
  WriteRegStr HKLM "${FILES_KEY}" "${PATH}" "$Generation"
!macroend

Function StartGeneration
  ReadRegDWORD $Generation HKLM "${UNINSTALL_KEY}" "Generation"
  IntOp $Generation $Generation + 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Generation" $Generation
FunctionEnd

; Push FOLDER, Call MakeFolder: makes it and records each folder that had to be made for it.
Function MakeFolder
  Exch $0
  Push $1
  StrCpy $1 $0
  ${Do}
    ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
    ${IfThen} ${FileExists} "$1\*.*" ${|} ${ExitDo} ${|}
    WriteRegStr HKLM "${FOLDERS_KEY}" "$1" ""
    ${GetParent} $1 $1
  ${Loop}
  CreateDirectory "$0"
  Pop $1
  Pop $0
FunctionEnd

; The files an earlier run installed that this run did not put there again: deleted, and
; forgotten once gone (one that a program holds stays recorded for the uninstaller).
Function ForgetEarlierFiles
  Push $0
  Push $1
  Push $2
  StrCpy $0 0
  ${Do}
    ClearErrors
    EnumRegValue $1 HKLM "${FILES_KEY}" $0
    ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
    ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
    ReadRegStr $2 HKLM "${FILES_KEY}" $1
    ${If} $2 == $Generation
      IntOp $0 $0 + 1
    ${Else}
      Delete $1
      ${If} ${FileExists} $1
        DetailPrint "$1 is in use and stays until the uninstallation"
        IntOp $0 $0 + 1
      ${Else}
        DetailPrint "Removed $1 of the earlier installation"
        DeleteRegValue HKLM "${FILES_KEY}" $1
      ${EndIf}
    ${EndIf}
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The folders setup made that are empty now, removed and forgotten; a pass that removes a folder
; is followed by another, which finds its parent empty.
!macro RemoveEmptyMadeFolders UN
Function ${UN}RemoveEmptyMadeFolders
  Push $0
  Push $1
  Push $2
  ${Do}
    StrCpy $2 ""
    StrCpy $0 0
    ${Do}
      ClearErrors
      EnumRegValue $1 HKLM "${FOLDERS_KEY}" $0
      ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
      ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
      RMDir $1
      ${If} ${FileExists} "$1\*.*"
        IntOp $0 $0 + 1
      ${Else}
        DeleteRegValue HKLM "${FOLDERS_KEY}" $1
        StrCpy $2 "removed"
      ${EndIf}
    ${Loop}
  ${LoopUntil} $2 == ""
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro RemoveEmptyMadeFolders ""
!insertmacro RemoveEmptyMadeFolders "un."

; Every recorded file deleted; those that cannot be are said. The uninstaller goes last: it may still
; be ending when its copy comes to it (un.DeleteUninstaller).
Function un.RemoveRecordedFiles
  Push $0
  Push $1
  StrCpy $0 0
  ${Do}
    ClearErrors
    EnumRegValue $1 HKLM "${FILES_KEY}" $0
    ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
    ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
    ${If} $1 != "$INSTDIR\${UNINSTALLER}"
      Delete $1
      ${If} ${FileExists} $1
        DetailPrint "$1 cannot be removed"
      ${EndIf}
    ${EndIf}
    IntOp $0 $0 + 1
  ${Loop}
  Call un.DeleteUninstaller
  Pop $1
  Pop $0
FunctionEnd
