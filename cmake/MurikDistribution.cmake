# The release archive for Windows users: the plug-in, the command line, the user guide, the
# licence and the third-party notices as plain text with Windows line ends, and the example patches.
#   cmake --build --preset windows --target dist
# The archive's DLL and program carry no debug sections; their symbols stay beside the build as
# Murik_RE_Converter.dll.debug and murik-convert.exe.debug, which the stripped files name
# (.gnu_debuglink) so that a debugger finds them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MURIK_DIST_NAME Murik_RE_Converter-${PROJECT_VERSION}-win64)
set(MURIK_DIST_STAGE ${CMAKE_BINARY_DIR}/dist/${MURIK_DIST_NAME})
# Setups of other versions built from this tree for the tests go elsewhere than the release's dist/.
set(MURIK_DIST_FOLDER ${PROJECT_SOURCE_DIR}/dist CACHE PATH "Where the archive and the setup program go")
set(MURIK_DIST_ARCHIVE ${MURIK_DIST_FOLDER}/${MURIK_DIST_NAME}.zip)
file(GLOB MURIK_DIST_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/*.repatch)

# COMMAND lines that copy TARGET into FOLDER without its debug sections.
function(murik_stripped_copy target folder out_commands)
  set(binary $<TARGET_FILE:${target}>)
  set(symbols ${binary}.debug)
  set(${out_commands}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${binary} ${symbols}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded --add-gnu-debuglink=${symbols}
            ${binary} ${folder}/$<TARGET_FILE_NAME:${target}>
    PARENT_SCOPE)
endfunction()
murik_stripped_copy(murik_plugin ${MURIK_DIST_STAGE} MURIK_COPY_PLUGIN)
murik_stripped_copy(murik-convert ${MURIK_DIST_STAGE} MURIK_COPY_CONVERT)

add_custom_command(
  OUTPUT ${MURIK_DIST_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MURIK_DIST_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MURIK_DIST_STAGE}/Examples ${MURIK_DIST_FOLDER}
  ${MURIK_COPY_PLUGIN}
  ${MURIK_COPY_CONVERT}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/guide_text.py ${PROJECT_SOURCE_DIR}/docs/user-guide.md
          "${MURIK_DIST_STAGE}/User Guide.txt"
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/crlf_text.py ${PROJECT_SOURCE_DIR}/LICENSE
          ${MURIK_DIST_STAGE}/LICENSE.txt
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/third_party_notices.py
          "${MURIK_DIST_STAGE}/Third-party notices.txt"
  COMMAND ${CMAKE_COMMAND} -E copy ${MURIK_DIST_EXAMPLES} ${MURIK_DIST_STAGE}/Examples
  COMMAND ${CMAKE_COMMAND} -E rm -f ${MURIK_DIST_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist
          ${CMAKE_COMMAND} -E tar cf ${MURIK_DIST_ARCHIVE} --format=zip ${MURIK_DIST_NAME}
  DEPENDS murik_plugin murik-convert ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/cmake/guide_text.py
          ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/crlf_text.py
          ${PROJECT_SOURCE_DIR}/cmake/third_party_notices.py ${MURIK_DIST_EXAMPLES}
  COMMENT "Packing ${MURIK_DIST_NAME}.zip"
  VERBATIM)
add_custom_target(dist DEPENDS ${MURIK_DIST_ARCHIVE})

# The setup program beside the archive, made by Debian's makensis from the archive's own files:
#   cmake --build --preset windows --target setup    (the `dist` target makes both)
find_program(MURIK_MAKENSIS makensis)
if(NOT MURIK_MAKENSIS)
  message(FATAL_ERROR "makensis is missing, which makes the setup program; run scripts/setup.sh")
endif()
set(MURIK_SETUP ${MURIK_DIST_FOLDER}/Murik_RE_Converter-${PROJECT_VERSION}-setup.exe)
set(MURIK_SETUP_PAYLOAD ${CMAKE_BINARY_DIR}/installer/payload.nsh)
file(GLOB MURIK_SETUP_SCRIPTS ${PROJECT_SOURCE_DIR}/installer/*.nsi ${PROJECT_SOURCE_DIR}/installer/*.nsh)

# The example patches by name, so that the setup records these and the uninstaller removes no other.
set(murik_each_example "")
foreach(example ${MURIK_DIST_EXAMPLES})
  get_filename_component(name ${example} NAME)
  string(APPEND murik_each_example "  !insertmacro \${DO} \"${name}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${MURIK_SETUP_PAYLOAD} CONTENT
"; The example patches of the release, written by cmake/MurikDistribution.cmake.
!macro ForEachExample DO
@murik_each_example@!macroend
" @ONLY)

# What only an installation uses: Explorer's verb, which needs the registration that setup writes.
add_subdirectory(${PROJECT_SOURCE_DIR}/installer/explorer ${CMAKE_BINARY_DIR}/installer/explorer)
set(MURIK_SETUP_ONLY ${CMAKE_BINARY_DIR}/setup-only)
murik_stripped_copy(murik_explorer ${MURIK_SETUP_ONLY} MURIK_COPY_EXPLORER)
set(MURIK_SETUP_ARTWORK ${PROJECT_SOURCE_DIR}/installer/header.bmp ${PROJECT_SOURCE_DIR}/installer/welcome.bmp
    ${PROJECT_SOURCE_DIR}/installer/setup.ico)

add_custom_command(
  OUTPUT ${MURIK_SETUP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MURIK_SETUP_ONLY}
  ${MURIK_COPY_EXPLORER}
  COMMAND ${MURIK_MAKENSIS} -V2 -NOCD -DVERSION=${PROJECT_VERSION} "-DCOPYRIGHT=${MURIK_COPYRIGHT}"
          -DSTAGE=${MURIK_DIST_STAGE} -DSETUP_ONLY=${MURIK_SETUP_ONLY} -DPAYLOAD=${MURIK_SETUP_PAYLOAD}
          -DOUTFILE=${MURIK_SETUP} ${PROJECT_SOURCE_DIR}/installer/murik-setup.nsi
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/installer
  DEPENDS ${MURIK_DIST_ARCHIVE} murik_explorer ${MURIK_SETUP_SCRIPTS} ${MURIK_SETUP_PAYLOAD} ${MURIK_SETUP_ARTWORK}
  COMMENT "Making Murik_RE_Converter-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(setup DEPENDS ${MURIK_SETUP})
add_dependencies(dist setup)
