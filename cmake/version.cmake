# SPDX-License-Identifier: MIT
# The project's version, read from the public header, which holds it once:
# the soname, the package version file, the .pc, the Windows resources and
# the archive names all follow from here.  Sets CALARITH_VERSION_FROM_HEADER
# (the three numbers, the project's VERSION), CALARITH_VERSION (with the
# header's suffix: X.Y.Z-dev between releases, the name every artefact
# carries), and CALARITH_COPYRIGHT, the notice that the tool and the
# Windows resources show (LICENSE holds it too).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../include/calarith.h version_lines
     REGEX "^#define CALARITH_VERSION_(MAJOR|MINOR|PATCH) [0-9]+$")
foreach(part MAJOR MINOR PATCH)
  foreach(line IN LISTS version_lines)
    if(line MATCHES "^#define CALARITH_VERSION_${part} ([0-9]+)$")
      set(version_${part} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT DEFINED version_${part})
    message(FATAL_ERROR "include/calarith.h defines no CALARITH_VERSION_${part}")
  endif()
endforeach()
set(CALARITH_VERSION_FROM_HEADER
    ${version_MAJOR}.${version_MINOR}.${version_PATCH})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../include/calarith.h suffix_line
     REGEX "^#define CALARITH_VERSION_SUFFIX ")
if(NOT suffix_line MATCHES "^#define CALARITH_VERSION_SUFFIX \"(-dev|-rc[0-9]+)?\"$")
  message(FATAL_ERROR "include/calarith.h: CALARITH_VERSION_SUFFIX is not "
                      "\"\", \"-dev\" or \"-rcN\": ${suffix_line}")
endif()
set(CALARITH_VERSION ${CALARITH_VERSION_FROM_HEADER}${CMAKE_MATCH_1})
set(CALARITH_COPYRIGHT "Copyright (c) 2026 the calarith authors")
