# SPDX-License-Identifier: MIT
# cmake -DREADELF=... "-DFILES=a.so;b.so" -DALLOWED=REGEX -P
# check_needed.cmake: fails when a file lists a NEEDED library that the
# regular expression ALLOWED does not match.  The library and the SQLite
# module call the C library only (libc and, on some machines, the dynamic
# loader); a host that loads them should not have to find the C++ library
# too.
cmake_minimum_required(VERSION 3.22)
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${READELF} -dW ${file} OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" lines "${dynamic}")
  set(needed "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.*\\[(.+)\\]$" "\\1" name "${line}")
    list(APPEND needed ${name})
    if(NOT name MATCHES "${ALLOWED}")
      message(FATAL_ERROR "${file} needs ${name} (all it needs: ${needed})")
    endif()
  endforeach()
  message(STATUS "${file} needs ${needed}")
endforeach()
