# SPDX-License-Identifier: MIT
# cmake -DNM=... -DOBJDUMP=... "-DOBJECTS=a.o;b.o" -P check_level_objects.cmake:
# fails when an object compiled for a vector level defines a weak symbol,
# or holds (almost) no instruction on that level's vectors.  A weak
# (COMDAT) definition is one the linker may take from any object that has
# it: an inline function compiled with AVX-512 could then stand in for the
# scalar code's copy and fault on a processor without AVX-512.  Each level
# defines its table of functions and nothing else outside its own file.
# And a level is only as fast as the vector code the compiler made of its
# kernels: a compiler that vectorizes nothing (-fno-tree-vectorize) still
# passes every test of results, and this check is what notices.
cmake_minimum_required(VERSION 3.22)
# The registers of each level's width, in objdump's syntax, and how many
# instructions on them a level's object holds at least (its kernels, four
# conversions and a weekday, hold hundreds).
set(vector_avx512 "%zmm[0-9]")
set(vector_avx2 "%ymm[0-9]")
set(vector_neon "v[0-9]+\\.(4s|2d|8h|16b)")
set(least 64)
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
  if(OBJDUMP)
    string(REGEX MATCH "batch_(avx2|avx512|neon)" level "${object}")
    set(pattern ${vector_${CMAKE_MATCH_1}})
    execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${object}
                    OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]*${pattern}[^\n]*" vector "${code}")
    list(LENGTH vector count)
    if(count LESS least)
      message(FATAL_ERROR "${object} holds no vector code of its level: "
                          "${count} instructions on ${pattern}, fewer than ${least}")
    endif()
    set(global "${global}; ${count} instructions on its vectors")
  endif()
  message(STATUS "${object}: ${global}")
endforeach()
