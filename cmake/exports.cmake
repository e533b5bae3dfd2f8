# SPDX-License-Identifier: MIT
# The one export list, src/windows/calarith.def, and what the build derives
# from it:
#   CALARITH_EXPORTS      the decorated names, _name@N
#   CALARITH_PLAIN_NAMES  the same functions' plain names
#   CALARITH_DLL_EXPORTS  what this platform's library exports
#   CALARITH_MSVC_DEF     (Windows) an MSVC-syntax .def of those names, for
#                         lld-link's calarith.lib and the 64-bit DLL's link
#   CALARITH_VERSION_SCRIPT  (elsewhere) the linker version script: the ten
#                         names in one version node, everything else local
set(CALARITH_DEF ${PROJECT_SOURCE_DIR}/src/windows/calarith.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CALARITH_DEF})
file(STRINGS ${CALARITH_DEF} def_lines REGEX "^ +[a-z_]+@[0-9]+ == ")
set(CALARITH_EXPORTS "")
foreach(line IN LISTS def_lines)
  string(REGEX REPLACE "^.*== (_[a-z_]+@[0-9]+).*$" "\\1" name "${line}")
  list(APPEND CALARITH_EXPORTS ${name})
endforeach()
list(TRANSFORM CALARITH_EXPORTS REPLACE "^_([a-z_]+)@[0-9]+$" "\\1"
     OUTPUT_VARIABLE CALARITH_PLAIN_NAMES)
if(CALARITH_DECORATED)
  set(CALARITH_DLL_EXPORTS ${CALARITH_EXPORTS})
else()
  set(CALARITH_DLL_EXPORTS ${CALARITH_PLAIN_NAMES})
endif()

if(CALARITH_WINDOWS)
  set(CALARITH_MSVC_DEF ${PROJECT_BINARY_DIR}/msvc/calarith.def)
  list(JOIN CALARITH_DLL_EXPORTS "\n    " def_body)
  file(CONFIGURE OUTPUT ${CALARITH_MSVC_DEF} CONTENT "; Functions exported by calarith.dll.
LIBRARY calarith.dll
EXPORTS
    ${def_body}
")
else()
  # A version node, so that a later release can add symbols in a node of its
  # own without breaking hosts linked against this one.
  set(CALARITH_VERSION_NODE CALARITH_0.1)
  set(CALARITH_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/calarith.map)
  list(JOIN CALARITH_PLAIN_NAMES ";\n    " script_body)
  file(CONFIGURE OUTPUT ${CALARITH_VERSION_SCRIPT} CONTENT
       "${CALARITH_VERSION_NODE} {\n  global:\n    ${script_body};\n  local: *;\n};\n")
endif()
