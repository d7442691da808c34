; Whether a folder can take the files: it is a folder (or can become one) that setup can write in.
; Nothing is left behind by asking.

!include LogicLib.nsh
!include FileFunc.nsh

; Writes and removes a probe file in an existing folder; "" or the reason on the stack.
Function ProbeWriting
  Exch $0
  Push $1
  ClearErrors
  FileOpen $1 "$0\~murik-setup-probe.tmp" w
  ${If} ${Errors}
    StrCpy $0 "setup cannot write in it"
  ${Else}
    FileClose $1
    Delete "$0\~murik-setup-probe.tmp"
    StrCpy $0 ""
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd

; "1" on the stack when PATH is a full path: a drive and a folder from its root (C:\...) or a
; network share (\\server\share\...), else "".
Function IsFullPath
  Exch $0
  Push $1
  StrCpy $1 $0 2 1
  ${If} $1 == ":\"
    StrCpy $0 "1"
  ${Else}
    StrCpy $1 $0 2
    ${IfThen} $1 == "\\" ${|} StrCpy $1 "1" ${|}
    StrCpy $0 $1
    ${IfThen} $0 != "1" ${|} StrCpy $0 "" ${|}
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd

; The folder as NSIS and Windows write it, without a backslash after it (a drive's root keeps its
; own, C:\).
!macro TrimFolder VAR
  Push $0
  ${Do}
    StrCpy $0 ${VAR} 1 -1
    ${IfThen} $0 != "\" ${|} ${ExitDo} ${|}
    StrLen $0 ${VAR}
    ${IfThen} $0 <= 3 ${|} ${ExitDo} ${|}
    StrCpy ${VAR} ${VAR} -1
  ${Loop}
  Pop $0
!macroend

; Push FOLDER, Call FolderProblem, Pop the answer: "" when FOLDER can take the files, else why not.
; A folder that does not exist yet can be made where its nearest existing parent can be written.
Function FolderProblem
  Exch $0
  Push $1
  Push $0
  Call IsFullPath
  Pop $1
  ${If} $0 == ""
    StrCpy $0 "no folder is given"
  ${ElseIf} $1 != "1"
    StrCpy $0 "it is not a full path; give the whole path, from the drive on (C:\...)"
  ${ElseIf} ${FileExists} "$0\*.*"
    Push $0
    Call ProbeWriting
    Pop $0
  ${ElseIf} ${FileExists} "$0"
    StrCpy $0 "a file of that name is in the way"
  ${Else}
    StrCpy $1 $0
    ${Do}
      ${GetParent} $1 $1
      ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
      ${IfThen} ${FileExists} "$1\*.*" ${|} ${ExitDo} ${|}
      ${If} ${FileExists} "$1"
        StrCpy $1 "?"
        ${ExitDo}
      ${EndIf}
    ${Loop}
    ${If} $1 == ""
      StrCpy $0 "its drive does not exist"
    ${ElseIf} $1 == "?"
      StrCpy $0 "a file stands where one of its parent folders would be"
    ${Else}
      Push $1
      Call ProbeWriting
      Pop $0
    ${EndIf}
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd

; Push the command line's options, Call VstDirOption, Pop the folder of /VSTDIR= ("" without one).
; The folder may hold spaces when quoted, as cmd.exe and Wine pass it: "/VSTDIR=C:\My VST" or
; /VSTDIR="C:\My VST".
Function VstDirOption
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $1 0
  ${Do}
    StrCpy $2 $0 8 $1
    ${If} $2 == ""
      StrCpy $0 ""
      ${ExitDo}
    ${EndIf}
    ${If} $2 == "/VSTDIR="
      ; the quote that ends the folder: before the option, or right after its "="
      StrCpy $3 " "
      ${If} $1 > 0
        IntOp $2 $1 - 1
        StrCpy $2 $0 1 $2
        ${IfThen} $2 == "$\"" ${|} StrCpy $3 "$\"" ${|}
      ${EndIf}
      IntOp $1 $1 + 8
      StrCpy $2 $0 1 $1
      ${If} $2 == "$\""
        StrCpy $3 "$\""
        IntOp $1 $1 + 1
      ${EndIf}
      StrCpy $0 $0 "" $1
      StrCpy $1 0
      ${Do}
        StrCpy $2 $0 1 $1
        ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
        ${IfThen} $2 == $3 ${|} ${ExitDo} ${|}
        IntOp $1 $1 + 1
      ${Loop}
      StrCpy $0 $0 $1
      ${ExitDo}
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
