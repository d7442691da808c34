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

# The setup program beside the archive, made by Debian's makensis from the archive's own files:
#   cmake --build --preset windows --target setup    (the `dist` target makes both)
find_program(MURIK_MAKENSIS makensis)
if(NOT MURIK_MAKENSIS)
  message(FATAL_ERROR "makensis is missing, which makes the setup program; run scripts/setup.sh")
endif()
set(MURIK_SETUP ${PROJECT_SOURCE_DIR}/dist/Murik_RE_Converter-${PROJECT_VERSION}-setup.exe)
set(MURIK_SETUP_PAYLOAD ${CMAKE_BINARY_DIR}/installer/payload.nsh)
file(GLOB MURIK_SETUP_SCRIPTS ${PROJECT_SOURCE_DIR}/installer/*.nsi ${PROJECT_SOURCE_DIR}/installer/*.nsh)

# The example patches by name, so that the uninstaller removes these and no other.
set(murik_install_examples "")
set(murik_remove_examples "")
foreach(example ${MURIK_DIST_EXAMPLES})
  get_filename_component(name ${example} NAME)
  string(APPEND murik_install_examples "  File \"\${FROM}\\${name}\"\n")
  string(APPEND murik_remove_examples "  Delete \"\${IN}\\${name}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${MURIK_SETUP_PAYLOAD} CONTENT
"; The example patches of the release, written by cmake/MurikDistribution.cmake.
!macro InstallExamples FROM
@murik_install_examples@!macroend
!macro RemoveExamples IN
@murik_remove_examples@!macroend
" @ONLY)

add_custom_command(
  OUTPUT ${MURIK_SETUP}
  COMMAND ${MURIK_MAKENSIS} -V2 -NOCD -DVERSION=${PROJECT_VERSION} -DSTAGE=${MURIK_DIST_STAGE}
          -DPAYLOAD=${MURIK_SETUP_PAYLOAD} -DOUTFILE=${MURIK_SETUP} ${PROJECT_SOURCE_DIR}/installer/murik-setup.nsi
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/installer
  DEPENDS ${MURIK_DIST_ARCHIVE} ${MURIK_SETUP_SCRIPTS} ${MURIK_SETUP_PAYLOAD}
  COMMENT "Making Murik_RE_Converter-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(setup DEPENDS ${MURIK_SETUP})
add_dependencies(dist setup)
