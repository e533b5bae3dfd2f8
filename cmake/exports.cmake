# SPDX-License-Identifier: MIT
# The one export list, src/windows/calarith.def, and what the build derives
# from it:
#   CALARITH_EXPORTS      the decorated names, _name@N
#   CALARITH_PLAIN_NAMES  the same functions' plain names
#   CALARITH_ARRAY_NAMES  the whole-array functions (not in the 32-bit DLL)
#   CALARITH_LIBRARY_NAMES  every function this platform's library exports,
#                         by its plain name
#   CALARITH_DLL_EXPORTS  what this platform's library exports
#   CALARITH_MSVC_DEF     (Windows) an MSVC-syntax .def of those names, for
#                         lld-link's calarith.lib and the 64-bit DLL's link
#   CALARITH_VERSION_SCRIPT  (elsewhere) the linker version script: the ten
#                         names in the first version node, the whole-array
#                         functions in the next, everything else local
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
file(STRINGS ${CALARITH_DEF} array_lines REGEX "^;   array [a-z_]+$")
list(TRANSFORM array_lines REPLACE "^;   array " "" OUTPUT_VARIABLE
     CALARITH_ARRAY_NAMES)
set(CALARITH_LIBRARY_NAMES ${CALARITH_PLAIN_NAMES})
if(CALARITH_BATCH)
  list(APPEND CALARITH_LIBRARY_NAMES ${CALARITH_ARRAY_NAMES})
endif()
if(CALARITH_DECORATED)
  set(CALARITH_DLL_EXPORTS ${CALARITH_EXPORTS})
else()
  set(CALARITH_DLL_EXPORTS ${CALARITH_LIBRARY_NAMES})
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
  # Version nodes: each release that adds functions adds them in a node of
  # its own, which inherits the one before, so that hosts linked against
  # an older release keep working.  The names of the nodes are part of the
  # ABI (tests/abi).
  set(CALARITH_VERSION_NODE CALARITH_0.1)
  set(CALARITH_ARRAY_NODE CALARITH_0.3)
  set(CALARITH_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/calarith.map)
  list(JOIN CALARITH_PLAIN_NAMES ";\n    " script_body)
  list(JOIN CALARITH_ARRAY_NAMES ";\n    " array_body)
  file(CONFIGURE OUTPUT ${CALARITH_VERSION_SCRIPT} CONTENT
       "${CALARITH_VERSION_NODE} {\n  global:\n    ${script_body};\n  local: *;\n};\n${CALARITH_ARRAY_NODE} {\n  global:\n    ${array_body};\n} ${CALARITH_VERSION_NODE};\n")
endif()
