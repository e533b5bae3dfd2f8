# SPDX-License-Identifier: MIT
# What only the Windows DLL has: its entry point, export list and version
# resource, and the MSVC import library calarith.lib.
enable_language(RC)

# Version resources, shown under Properties, Details and compared by
# installers: calarith_version_resource(TARGET FILE_TYPE FILE_NAME
# DESCRIPTION) gives TARGET one.
function(calarith_version_resource target file_type file_name description)
  set(CALARITH_RC_FILE_TYPE ${file_type})
  set(CALARITH_RC_FILE_NAME ${file_name})
  set(CALARITH_RC_DESCRIPTION ${description})
  set(rc ${PROJECT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/src/windows/calarith.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# The 32-bit DLL is linked with calarith.def itself (its "==" lines give
# ld's import library the names mingw hosts compile); the 64-bit one with
# the plain list.
if(CALARITH_DECORATED)
  set(link_def ${CALARITH_DEF})
else()
  set(link_def ${CALARITH_MSVC_DEF})
endif()
target_sources(calarith PRIVATE ${PROJECT_SOURCE_DIR}/src/windows/dllmain.cpp
                                ${link_def})
target_link_libraries(calarith PRIVATE calarith_warnings)
calarith_version_resource(calarith VFT_DLL calarith.dll
  "calarith: exact calendar arithmetic on Julian Day Numbers")
set_target_properties(calarith PROPERTIES
  PREFIX "" IMPORT_PREFIX "lib" IMPORT_SUFFIX ".dll.a")

# From the MSVC .def, an import library in the short import format that
# MSVC's linker reads (ld's .dll.a is refused by MSVC links with /safeseh).
find_program(LLD_LINK NAMES lld-link lld-link-14 REQUIRED)
set(CALARITH_MSVC_LIB ${PROJECT_BINARY_DIR}/lib/calarith.lib)
add_custom_command(
  OUTPUT ${CALARITH_MSVC_LIB}
  COMMAND ${LLD_LINK} /machine:${CALARITH_MACHINE} /def:${CALARITH_MSVC_DEF}
          /out:${CALARITH_MSVC_LIB}
  DEPENDS ${CALARITH_DEF}
  COMMENT "Writing the MSVC import library calarith.lib")
add_custom_target(calarith_msvc_lib ALL DEPENDS ${CALARITH_MSVC_LIB})
