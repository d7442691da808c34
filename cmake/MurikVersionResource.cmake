# murik_version_resource(TARGET FILE_NAME DESCRIPTION APP|DLL): the version resource that
# Explorer's Properties > Details and GetFileVersionInfo read, of the project version.
function(murik_version_resource target file_name description kind)
  set(MURIK_RC_FILE ${file_name})
  set(MURIK_RC_DESCRIPTION ${description})
  get_filename_component(MURIK_RC_INTERNAL ${file_name} NAME_WE)
  set(MURIK_RC_TYPE VFT_${kind})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
