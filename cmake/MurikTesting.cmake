# Test registration shared by every test folder. Natively each GoogleTest case is its own ctest
# test; in the Windows cross build each test program runs once under Wine, in the prefix and
# Xvfb display that the `wine` fixture starts.

if(CMAKE_CROSSCOMPILING)
  # libgtest-dev ships the sources, so the cross build compiles its own copy.
  find_path(MURIK_GOOGLETEST_SOURCE NAMES googlemock/CMakeLists.txt
            PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH
            DOC "GoogleTest's source folder (holding googletest/ and googlemock/), compiled for the cross build")
  if(NOT MURIK_GOOGLETEST_SOURCE)
    message(FATAL_ERROR "GoogleTest's sources were not found: install Debian's libgtest-dev and libgmock-dev "
                        "(scripts/setup.sh does), or set MURIK_GOOGLETEST_SOURCE to a folder holding googletest/ "
                        "and googlemock/")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MURIK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
    add_library(GTest::gmock ALIAS gmock)
  endif()
  set(MURIK_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
  set(MURIK_WINE_RUN ${PROJECT_SOURCE_DIR}/tests/wine/wine-run.sh ${MURIK_WINE_DIR})
  # desktop_keeper is built in tests/wine
  add_test(NAME wine.start
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/wine-env.sh start ${MURIK_WINE_DIR} $<TARGET_FILE:desktop_keeper>)
  add_test(NAME wine.stop COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/wine-env.sh stop ${MURIK_WINE_DIR})
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine LABELS wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine)
else()
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest was not found: install Debian's libgtest-dev and libgmock-dev "
                        "(scripts/setup.sh does)")
  endif()
  include(GoogleTest)
endif()

# murik_add_unit_test(TARGET SOURCES file... [LIBS lib...])
function(murik_add_unit_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  murik_warnings(${target})
  if(CMAKE_CROSSCOMPILING)
    target_link_options(${target} PRIVATE -static)
    add_test(NAME ${target} COMMAND ${MURIK_WINE_RUN} $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine LABELS "unit;wine")
  else()
    # parameter values would be printed as raw bytes in the test names; their index reads better
    gtest_discover_tests(${target} NO_PRETTY_VALUES PROPERTIES LABELS unit DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

# murik_add_wine_test(NAME name COMMAND program args...): a Windows program run under Wine.
function(murik_add_wine_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  add_test(NAME ${ARG_NAME} COMMAND ${MURIK_WINE_RUN} ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED wine LABELS wine)
endfunction()
