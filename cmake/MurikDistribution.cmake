# The release archive for Windows users: the plug-in, the command line, the user guide as plain
# text with Windows line ends, and the example patches.
#   cmake --build --preset windows --target dist
# The archive's DLL and program carry no debug sections; their symbols stay beside the build as
# Murik_RE_Converter.dll.debug and murik-convert.exe.debug, which the stripped files name
# (.gnu_debuglink) so that a debugger finds them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MURIK_DIST_NAME Murik_RE_Converter-${PROJECT_VERSION}-win64)
set(MURIK_DIST_STAGE ${CMAKE_BINARY_DIR}/dist/${MURIK_DIST_NAME})
set(MURIK_DIST_ARCHIVE ${PROJECT_SOURCE_DIR}/dist/${MURIK_DIST_NAME}.zip)
file(GLOB MURIK_DIST_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/*.repatch)

# COMMAND lines that copy TARGET into the stage without its debug sections.
function(murik_stripped_copy target out_commands)
  set(binary $<TARGET_FILE:${target}>)
  set(symbols ${binary}.debug)
  set(${out_commands}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${binary} ${symbols}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded --add-gnu-debuglink=${symbols}
            ${binary} ${MURIK_DIST_STAGE}/$<TARGET_FILE_NAME:${target}>
    PARENT_SCOPE)
endfunction()
murik_stripped_copy(murik_plugin MURIK_COPY_PLUGIN)
murik_stripped_copy(murik-convert MURIK_COPY_CONVERT)

add_custom_command(
  OUTPUT ${MURIK_DIST_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MURIK_DIST_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MURIK_DIST_STAGE}/Examples ${PROJECT_SOURCE_DIR}/dist
  ${MURIK_COPY_PLUGIN}
  ${MURIK_COPY_CONVERT}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/guide_text.py ${PROJECT_SOURCE_DIR}/docs/user-guide.md
          "${MURIK_DIST_STAGE}/User Guide.txt"
  COMMAND ${CMAKE_COMMAND} -E copy ${MURIK_DIST_EXAMPLES} ${MURIK_DIST_STAGE}/Examples
  COMMAND ${CMAKE_COMMAND} -E rm -f ${MURIK_DIST_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist
          ${CMAKE_COMMAND} -E tar cf ${MURIK_DIST_ARCHIVE} --format=zip ${MURIK_DIST_NAME}
  DEPENDS murik_plugin murik-convert ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/cmake/guide_text.py
          ${MURIK_DIST_EXAMPLES}
  COMMENT "Packing ${MURIK_DIST_NAME}.zip"
  VERBATIM)
add_custom_target(dist DEPENDS ${MURIK_DIST_ARCHIVE})
