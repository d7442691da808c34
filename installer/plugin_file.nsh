; The plug-in DLL put into its folder whole or not at all: written beside it first, then swapped in;
; and taken out again before anything else is uninstalled. A host that has the DLL loaded keeps
; Windows from deleting it; setup and the uninstaller say so and offer to retry.

!include LogicLib.nsh

!define PLUGIN_DLL "Murik_RE_Converter.dll"
!define PLUGIN_NEW "~Murik_RE_Converter.dll.new"
!define IN_USE "$PluginFolder\${PLUGIN_DLL} is in use: a host has the plug-in loaded.$\r$\n$\r$\nClose the host (or remove the plug-in from it), then press Retry."

; Leaves the new DLL in $PluginFolder, or aborts the installation with the old one untouched.
!macro InstallPluginFile SOURCE
  SetOutPath "$PluginFolder"
  File "/oname=${PLUGIN_NEW}" "${SOURCE}"
  Call SwapInPlugin
!macroend

Function SwapInPlugin
  ${Do}
    ClearErrors
    ; Delete leaves the error flag set only when the file is there and cannot be removed
    Delete "$PluginFolder\${PLUGIN_DLL}"
    ${IfNot} ${Errors}
      ClearErrors
      Rename "$PluginFolder\${PLUGIN_NEW}" "$PluginFolder\${PLUGIN_DLL}"
      ${IfNot} ${Errors}
        Return
      ${EndIf}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${IN_USE}" /SD IDCANCEL IDRETRY again
    Delete "$PluginFolder\${PLUGIN_NEW}"
    DetailPrint "$PluginFolder\${PLUGIN_DLL} is in use; nothing was installed"
    SetErrorLevel 2
    Abort "$PluginFolder\${PLUGIN_DLL} is in use; nothing was installed."
    again:
  ${Loop}
FunctionEnd

; Leaves no DLL in $PluginFolder, or aborts the uninstallation with everything still installed.
Function un.RemovePlugin
  ${Do}
    ClearErrors
    Delete "$PluginFolder\${PLUGIN_DLL}"
    ${IfNot} ${Errors}
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${IN_USE}" /SD IDCANCEL IDRETRY again
    SetErrorLevel 2
    Abort "$PluginFolder\${PLUGIN_DLL} is in use; nothing was uninstalled."
    again:
  ${Loop}
FunctionEnd
