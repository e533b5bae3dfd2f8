# SPDX-License-Identifier: MIT
# cmake -DNM=... -DLIBRARY=... -DNAMES=a;b;c -P check_hidden_exports.cmake:
# fails when the shared library LIBRARY exports any of NAMES, or does not
# export its own host_day_number.
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND exported ${name})
endforeach()
foreach(name IN LISTS NAMES)
  if(name IN_LIST exported)
    message(FATAL_ERROR "${LIBRARY} exports ${name}")
  endif()
endforeach()
if(NOT "host_day_number" IN_LIST exported)
  message(FATAL_ERROR "${LIBRARY} does not export host_day_number: ${exported}")
endif()
message(STATUS "${LIBRARY} exports none of the library's functions")
