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
#                         names in the first version node, each later
#                         function in the node of its line, the rest local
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
file(STRINGS ${CALARITH_DEF} array_lines
     REGEX "^;   array CALARITH_[0-9.]+ [a-z_]+$")
list(TRANSFORM array_lines REPLACE "^;   array CALARITH_[0-9.]+ " "" OUTPUT_VARIABLE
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
  # Version nodes, from the export list: the ten in the first, each later
  # function in the node its line names, every node inheriting the one
  # before, so that hosts linked against an older release keep working.
  # The names of the nodes are part of the ABI (tests/abi).
  file(STRINGS ${CALARITH_DEF} first_node REGEX "^;   node CALARITH_[0-9.]+$")
  string(REGEX MATCH "CALARITH_[0-9.]+" CALARITH_VERSION_NODE "${first_node}")
  set(CALARITH_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/calarith.map)
  list(JOIN CALARITH_PLAIN_NAMES ";\n    " body)
  set(script "${CALARITH_VERSION_NODE} {\n  global:\n    ${body};\n  local: *;\n};\n")
  set(previous ${CALARITH_VERSION_NODE})
  set(nodes "")
  foreach(line IN LISTS array_lines)
    string(REGEX REPLACE "^;   array (CALARITH_[0-9.]+) .*$" "\\1" node "${line}")
    list(APPEND nodes ${node})
  endforeach()
  list(REMOVE_DUPLICATES nodes)
  foreach(node IN LISTS nodes)
    set(names "")
    foreach(line IN LISTS array_lines)
      if(line MATCHES "^;   array ${node} ([a-z_]+)$")
        list(APPEND names ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(JOIN names ";\n    " body)
    string(APPEND script "${node} {\n  global:\n    ${body};\n} ${previous};\n")
    set(previous ${node})
  endforeach()
  file(CONFIGURE OUTPUT ${CALARITH_VERSION_SCRIPT} CONTENT "${script}")
endif()
