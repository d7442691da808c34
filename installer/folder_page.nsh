; A folder page as MUI's directory page, with its own text in the Browse dialog, which MUI's
; macro leaves at NSIS's "Select the folder to install ... in:".
;   !define FOLDER_PAGE_BROWSE_TEXT "..."  (and MUI's MUI_DIRECTORYPAGE_* settings), then
;   !insertmacro FOLDER_PAGE

!macro FOLDER_PAGE
  !insertmacro MUI_PAGE_INIT
  !insertmacro MUI_SET MUI_DIRECTORYPAGE ""
  !insertmacro MUI_DIRECTORYPAGE_INTERFACE
  PageEx directory
    PageCallbacks mui.DirectoryPre_${MUI_UNIQUEID} mui.DirectoryShow_${MUI_UNIQUEID} mui.DirectoryLeave_${MUI_UNIQUEID}
    Caption " "
    DirText "${MUI_DIRECTORYPAGE_TEXT_TOP}" "${MUI_DIRECTORYPAGE_TEXT_DESTINATION}" "" "${FOLDER_PAGE_BROWSE_TEXT}"
    !ifdef MUI_DIRECTORYPAGE_VARIABLE
      DirVar "${MUI_DIRECTORYPAGE_VARIABLE}"
    !endif
    ; NSIS would grey Next for a folder it cannot use without saying why; the leave function says it
    DirVerify leave
  PageExEnd
  !insertmacro MUI_FUNCTION_DIRECTORYPAGE mui.DirectoryPre_${MUI_UNIQUEID} mui.DirectoryShow_${MUI_UNIQUEID} mui.DirectoryLeave_${MUI_UNIQUEID}
  !undef MUI_DIRECTORYPAGE_TEXT_TOP
  !undef MUI_DIRECTORYPAGE_TEXT_DESTINATION
  !undef FOLDER_PAGE_BROWSE_TEXT
  !insertmacro MUI_UNSET MUI_DIRECTORYPAGE_VARIABLE
!macroend
