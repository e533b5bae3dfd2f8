# SPDX-License-Identifier: MIT
# Install rules (GNUInstallDirs, so -DCMAKE_INSTALL_LIBDIR=... and the rest
# are honoured), the CMake package, the pkg-config file and, for a build of
# its own, what the release archives are made of.
install(FILES ${PROJECT_SOURCE_DIR}/include/calarith.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/hosts.md ${PROJECT_SOURCE_DIR}/docs/building.md
              ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(TARGETS calarith calarith_static EXPORT calarith-targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(CALARITH_WINDOWS)
  install(FILES ${CALARITH_MSVC_LIB} ${CALARITH_MSVC_DEF}
          DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
if(CALARITH_TOOL)
  # calarith::tool in the CMake package, for build scripts that run it: in
  # an export file of its own, which goes with the tool (a distribution
  # packages the tool apart from the library's development files), in the
  # architecture-independent data folder (the tool serves every
  # architecture's build).
  set_target_properties(calarith_tool PROPERTIES EXPORT_NAME tool)
  install(TARGETS calarith_tool EXPORT calarith-tool-targets
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CALARITH_MAN_PAGES_DIR}/calarith.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/calarith.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME calarith)
endif()
install(FILES ${CALARITH_MAN_PAGES_DIR}/calarith.3 ${CALARITH_FUNCTION_MAN_PAGES}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
install(FILES ${CALARITH_HOST_FILES}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/calarith/hosts)

# find_package(calarith CONFIG): calarith::calarith,
# calarith::calarith_static and calarith::tool, relocatable.
include(CMakePackageConfigHelpers)
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/calarith)
set(CALARITH_TOOL_CONFIG_DIR ${CMAKE_INSTALL_DATADIR}/cmake/calarith)
install(EXPORT calarith-targets NAMESPACE calarith:: DESTINATION ${config_dir})
if(CALARITH_TOOL)
  install(EXPORT calarith-tool-targets NAMESPACE calarith::
          DESTINATION ${CALARITH_TOOL_CONFIG_DIR})
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/templates/calarith-config.cmake.in
  ${PROJECT_BINARY_DIR}/calarith-config.cmake INSTALL_DESTINATION ${config_dir}
  PATH_VARS CALARITH_TOOL_CONFIG_DIR)
# Before 1.0 a minor release may change what consumers rely on (the tool's
# JSON did in 0.2), so a request for 0.1 must not accept 0.2.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/calarith-config-version.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/calarith-config.cmake
              ${PROJECT_BINARY_DIR}/calarith-config-version.cmake
        DESTINATION ${config_dir})

# pkg-config.  In /usr and /usr/local the file names its prefix as it is, so
# that pkgconf can drop -I/usr/include and -L/usr/lib; anywhere else (the
# dist/ trees, archives unpacked anywhere) the prefix is found from the
# file's own place.  The choice is made when installing, since
# "cmake --install --prefix" may name another prefix than the configured one.
set(pc_install_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY
           ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig OUTPUT_VARIABLE pc_up)
foreach(dir INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${dir}})
    set(pc_${dir} ${CMAKE_INSTALL_${dir}})
  else()
    set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(pc_prefix "@pc_prefix@")  # filled in at install time
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/calarith.pc.in
               ${PROJECT_BINARY_DIR}/calarith.pc.in @ONLY)
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/*$\")
    set(pc_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  else()
    set(pc_prefix \"\\\${pcfiledir}/${pc_up}\")
  endif()
  configure_file(\"${PROJECT_BINARY_DIR}/calarith.pc.in\"
                 \"${PROJECT_BINARY_DIR}/calarith.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/calarith.pc DESTINATION ${pc_install_dir})

if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
# Release archives: a zip on Windows, a tarball elsewhere, named after the
# version and the platform, with LICENSE, README.md and CHANGELOG.md at the
# top beside bin/, include/ and lib/.  scripts/release-archive.py makes them
# from this build, reproducibly, with their SPDX documents.
if(CALARITH_WINDOWS)
  set(archive_format zip)
else()
  set(archive_format tar.gz)
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/release.txt CONTENT
"name=calarith-${CALARITH_VERSION}-${CALARITH_PLATFORM}
format=${archive_format}
version=${CALARITH_VERSION}
source=${PROJECT_SOURCE_DIR}
")
