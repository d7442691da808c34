; The version installed before, said on the pages, and an older version never installed over a
; newer one without asking: silently only with /DOWNGRADE, else setup ends with exit status 2 and
; nothing changed.

!include LogicLib.nsh
!include WordFunc.nsh

; the version of the installation found, "" when there is none
Var InstalledVersion
; what the pages say about it: "Murik RE Converter 1.6.2 is installed; this installs 1.7.0 in its place."
Var VersionLine

Function ReadInstalledVersion
  ReadRegStr $InstalledVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $InstalledVersion == ""
    StrCpy $VersionLine "This installs ${PRODUCT} ${VERSION}."
  ${Else}
    StrCpy $VersionLine "${PRODUCT} $InstalledVersion is installed; this installs ${VERSION} in its place."
  ${EndIf}
FunctionEnd

; Push the command line's options, Call RefuseUnaskedDowngrade: quits setup (exit status 2)
; unless the installed version is not newer, or the person agrees, or /DOWNGRADE says so.
Function RefuseUnaskedDowngrade
  Exch $0
  ${If} $InstalledVersion != ""
    ${VersionCompare} $InstalledVersion "${VERSION}" $1
    ${If} $1 == 1
      ClearErrors
      ${GetOptions} $0 "/DOWNGRADE" $1
      ${If} ${Errors}
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
          "${PRODUCT} $InstalledVersion is installed, which is newer than ${VERSION}, the version this setup installs.$\r$\n$\r$\nReplace $InstalledVersion with the older ${VERSION}?" \
          /SD IDNO IDYES downgrade
        SetErrorLevel 2
        Quit
        downgrade:
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $0
FunctionEnd
