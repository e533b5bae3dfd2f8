# SPDX-License-Identifier: MIT
# Howard Hinnant's date headers (Debian's libhowardhinnant-date-dev) and
# the standard library's C++20 calendar (<chrono>'s year_month_day, from
# libstdc++ 11 and libc++ 14 on), the independent oracles of the tests and
# peers of the benchmarks.  Optional: without either the target
# calarith_oracles does not exist, and what needs it is left out with a
# message.  The headers are seen through a folder that
# holds nothing else, so cross builds can use them without the rest of the
# build machine's /usr/include.
find_path(HINNANT_DATE_DIR date/julian.h PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH)
include(CheckCXXSourceCompiles)
# Asked again at every configure: a result cached by an earlier one (a
# compiler since changed, a header since installed) would stand unseen.
unset(CALARITH_CHRONO_CALENDAR CACHE)
check_cxx_source_compiles([[
#include <chrono>
int main() {
  constexpr std::chrono::year_month_day d{std::chrono::year{2000} / 1 / 1};
  return std::chrono::sys_days{d}.time_since_epoch().count() == 10957 ? 0 : 1;
}]] CALARITH_CHRONO_CALENDAR)
# Where the machine was given everything the suite needs (test.sh sets
# CALARITH_REQUIRE_TOOLS there), an oracle that cannot be found is a fault
# of the build, not a reason to leave the oracle tests out.
if("$ENV{CALARITH_REQUIRE_TOOLS}" AND CALARITH_TESTS AND
   NOT (CALARITH_CHRONO_CALENDAR AND HINNANT_DATE_DIR))
  message(FATAL_ERROR "The oracles are required here: C++20 calendar "
          "${CALARITH_CHRONO_CALENDAR}, date/julian.h ${HINNANT_DATE_DIR}")
endif()
if(NOT CALARITH_CHRONO_CALENDAR)
  message(STATUS "The standard library has no C++20 calendar (<chrono>'s "
                 "year_month_day, libstdc++ 11 or later): oracle tests and "
                 "benchmark peers left out")
elseif(HINNANT_DATE_DIR)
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
