; Explorer's "Convert with Murik RE Converter" on .repatch files and on folders, for every user of
; the machine (the classic context menu; on Windows 11 under "Show more options"). The verb is a
; DropTarget verb: Explorer hands the whole selection to murik-explorer.dll at once, which starts
; murik-convert.exe once with every item, as a drop onto the program does; a command-line verb
; would start one program per item.

!define VERB_NAME "MurikREConverter.Convert"
!define VERB_TEXT "Convert with ${PRODUCT}"
!define VERB_CLSID "{2C34F4AF-8489-4356-B86E-AA98A1A1300C}"
!define VERB_DLL "murik-explorer.dll"
!define CLASSES "Software\Classes"
!define VERB_ON_PATCHES "${CLASSES}\SystemFileAssociations\.repatch\shell\${VERB_NAME}"
!define VERB_ON_FOLDERS "${CLASSES}\Directory\shell\${VERB_NAME}"

!macro WriteVerb KEY
  WriteRegStr HKLM "${KEY}" "" "${VERB_TEXT}"
  WriteRegStr HKLM "${KEY}" "Icon" "$INSTDIR\murik-convert.exe,0"
  ; any number of items, in one invocation
  WriteRegStr HKLM "${KEY}" "MultiSelectModel" "Player"
  WriteRegStr HKLM "${KEY}\DropTarget" "CLSID" "${VERB_CLSID}"
!macroend

Function RegisterExplorerVerb
  WriteRegStr HKLM "${CLASSES}\CLSID\${VERB_CLSID}" "" "${VERB_TEXT}"
  WriteRegStr HKLM "${CLASSES}\CLSID\${VERB_CLSID}\InprocServer32" "" "$INSTDIR\${VERB_DLL}"
  WriteRegStr HKLM "${CLASSES}\CLSID\${VERB_CLSID}\InprocServer32" "ThreadingModel" "Apartment"
  !insertmacro WriteVerb "${VERB_ON_PATCHES}"
  !insertmacro WriteVerb "${VERB_ON_FOLDERS}"
FunctionEnd

Function un.UnregisterExplorerVerb
  DeleteRegKey HKLM "${VERB_ON_PATCHES}"
  DeleteRegKey /ifempty HKLM "${CLASSES}\SystemFileAssociations\.repatch\shell"
  DeleteRegKey /ifempty HKLM "${CLASSES}\SystemFileAssociations\.repatch"
  DeleteRegKey HKLM "${VERB_ON_FOLDERS}"
  DeleteRegKey HKLM "${CLASSES}\CLSID\${VERB_CLSID}"
FunctionEnd
