# SPDX-License-Identifier: MIT
# cmake -DNM=... "-DOBJECTS=a.o;b.o" -P check_level_objects.cmake: fails
# when an object compiled for a vector level defines a weak symbol.  A weak
# (COMDAT) definition is one the linker may take from any object that has
# it: an inline function compiled with AVX-512 could then stand in for the
# scalar code's copy and fault on a processor without AVX-512.  Each level
# defines its table of functions and nothing else outside its own file.
cmake_minimum_required(VERSION 3.22)
foreach(object IN LISTS OBJECTS)
  if(NOT object MATCHES "batch_(avx2|avx512|neon)")
    continue()
  endif()
  execute_process(COMMAND ${NM} --defined-only ${object}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
  set(global "")
  foreach(line IN LISTS lines)
    if(line MATCHES " [VWuiC] ")
      message(FATAL_ERROR "${object} defines a weak symbol: ${line}")
    endif()
    if(line MATCHES " [A-Z] ")
      list(APPEND global "${line}")
    endif()
  endforeach()
  list(LENGTH global count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${object} defines more than its table: ${global}")
  endif()
  message(STATUS "${object}: ${global}")
endforeach()
