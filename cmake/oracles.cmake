# SPDX-License-Identifier: MIT
# Howard Hinnant's date headers (Debian's libhowardhinnant-date-dev), the
# independent oracle of the tests and a peer of the benchmarks.  Optional:
# without them the target calarith_oracles does not exist, and what needs it
# is left out with a message.  The headers are seen through a folder that
# holds nothing else, so cross builds can use them without the rest of the
# build machine's /usr/include.
find_path(HINNANT_DATE_DIR date/julian.h PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH)
if(HINNANT_DATE_DIR)
  set(oracle_include ${PROJECT_BINARY_DIR}/oracle-include)
  file(MAKE_DIRECTORY ${oracle_include})
  file(CREATE_LINK ${HINNANT_DATE_DIR}/date ${oracle_include}/date SYMBOLIC)
  add_library(calarith_oracles INTERFACE)
  target_include_directories(calarith_oracles SYSTEM INTERFACE ${oracle_include})
else()
  message(STATUS "Howard Hinnant's date headers (date/julian.h) not found: "
                 "oracle tests and benchmark peers left out; Debian's "
                 "package libhowardhinnant-date-dev provides them")
endif()
