# The release archive for Windows users: the plug-in, the command line and the user guide.
#   cmake --build --preset windows --target dist
set(MURIK_DIST_NAME Murik_RE_Converter-${PROJECT_VERSION}-win64)
set(MURIK_DIST_STAGE ${CMAKE_BINARY_DIR}/dist/${MURIK_DIST_NAME})
set(MURIK_DIST_ARCHIVE ${PROJECT_SOURCE_DIR}/dist/${MURIK_DIST_NAME}.zip)

add_custom_command(
  OUTPUT ${MURIK_DIST_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MURIK_DIST_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MURIK_DIST_STAGE} ${PROJECT_SOURCE_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:murik_plugin> $<TARGET_FILE:murik-convert> ${MURIK_DIST_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/user-guide.md "${MURIK_DIST_STAGE}/User Guide.txt"
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist
          ${CMAKE_COMMAND} -E tar cf ${MURIK_DIST_ARCHIVE} --format=zip ${MURIK_DIST_NAME}
  DEPENDS murik_plugin murik-convert ${PROJECT_SOURCE_DIR}/docs/user-guide.md
  COMMENT "Packing ${MURIK_DIST_NAME}.zip"
  VERBATIM)
add_custom_target(dist DEPENDS ${MURIK_DIST_ARCHIVE})
