# SPDX-License-Identifier: MIT
# What every test folder uses: GoogleTest, Python 3 and calarith_test(), and
# on Windows the Wine fixture (cmake/wine.cmake).  Included once, where
# testing is enabled.

# GoogleTest from the sources Debian's googletest package installs, so every
# build (native, sanitizers, mingw) compiles it with its own flags; a native
# build may also use an installed GoogleTest.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_found_version "")
if(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  file(STRINGS ${GTEST_SOURCE_DIR}/CMakeLists.txt version_line
       REGEX "set\\(GOOGLETEST_VERSION [0-9.]+\\)")
  string(REGEX REPLACE ".*GOOGLETEST_VERSION ([0-9.]+).*" "\\1"
         gtest_found_version "${version_line}")
  set(gtest_found_at ${GTEST_SOURCE_DIR})
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
  # Its headers are the system's to our warnings.
  get_target_property(gtest_includes gtest INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(gtest PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${gtest_includes}")
elseif(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest CONFIG)
  set(gtest_found_version ${GTest_VERSION})
  set(gtest_found_at ${GTest_DIR})
endif()
if(NOT TARGET GTest::gtest_main AND gtest_found_version)
  # Found, but older than the target the tests link: 1.10 has no
  # GTest::gtest_main.
  message(FATAL_ERROR
    "The tests need GoogleTest 1.11 or later (its target GTest::gtest_main); "
    "found GoogleTest ${gtest_found_version} in ${gtest_found_at}: install a "
    "newer googletest, set GTEST_SOURCE_DIR to its sources, or configure "
    "with -DCALARITH_TESTS=OFF to build the library alone.")
elseif(NOT TARGET GTest::gtest_main)
  message(FATAL_ERROR
    "The tests need GoogleTest: install Debian's package googletest (its "
    "sources, which every build compiles) or set GTEST_SOURCE_DIR, or "
    "configure with -DCALARITH_TESTS=OFF to build the library alone.")
endif()

# Python 3 runs the tool's cases, the host guide's blocks and the resource
# checks.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_FOUND)
  message(FATAL_ERROR
    "The tests need Python 3: install Debian's package python3, or "
    "configure with -DCALARITH_TESTS=OFF to build the library alone.")
endif()

# Tests of the exported functions link the real shared library (the DLL
# under Wine); tests of internals link the static one and see src/.
function(calarith_test name)
  cmake_parse_arguments(arg "INTERNAL" "" "SOURCES;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main calarith_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(arg_INTERNAL)
    target_link_libraries(${name} PRIVATE calarith_static calarith_internals)
  else()
    target_link_libraries(${name} PRIVATE calarith)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
  calarith_under_wine(${name})
endfunction()

# Tests run under Wine need its fixture; elsewhere asking for it does
# nothing.
if(CALARITH_WINDOWS)
  calarith_wine_fixture()
else()
  function(calarith_under_wine)
  endfunction()
endif()
