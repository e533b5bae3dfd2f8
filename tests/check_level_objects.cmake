# SPDX-License-Identifier: MIT
# cmake -DNM=... -DOBJDUMP=... "-DOBJECTS=a.o;b.o" -P check_level_objects.cmake:
# fails when an object compiled for a vector level defines a weak symbol,
# or holds (almost) no instruction on that level's vectors.  A weak
# (COMDAT) definition is one the linker may take from any object that has
# it: an inline function compiled with AVX-512 could then stand in for the
# scalar code's copy and fault on a processor without AVX-512.  Each level
# defines its table of functions and nothing else outside its own file.
# And a level is only as fast as the vector code in its kernels: a level
# compiled without its instruction set (its flags lost) still passes every
# test of results, its vectors made of narrower registers or none, and
# this check is what notices, kernel by kernel: a change that leaves one
# loop without the level's vectors fails it too.
cmake_minimum_required(VERSION 3.22)
# The registers of each level's width, in objdump's syntax, and how many
# instructions on them each kernel holds at least: each calendar's loop
# from day numbers and to them (the loop of jdn_of_dates, or of the
# jdn_of_chunk it calls), and the weekdays' (each holds 20 to 220 in the
# objects of the levels built here).
set(vector_avx512 "%zmm[0-9]")
set(vector_avx2 "%ymm[0-9]")
set(vector_neon "v[0-9]+\\.(4s|2d|8h|16b)")
set(least 8)
set(kernels "dates_of_jdn<0>" "dates_of_jdn<1>" "dates_of_jdn<2>"
            "jdn_of_dates<0>" "jdn_of_dates<1>" "jdn_of_dates<2>" "weekdays")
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
    execute_process(COMMAND ${OBJDUMP} -d -C --no-show-raw-insn ${object}
                    OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
    # Each function's instructions on the level's vectors, by the kernel
    # it is: "dates_of_jdn<0>" for dates_of_jdn<(calarith::batch_calendar)0>,
    # jdn_of_chunk counted as the jdn_of_dates that calls it.
    string(REGEX MATCHALL "[^\n]+" lines "${code}")
    foreach(kernel IN LISTS kernels)
      set(in_${kernel} 0)
    endforeach()
    set(kernel "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
        set(kernel "")
        set(name "${CMAKE_MATCH_1}")
        if(name MATCHES "::(dates_of_jdn|jdn_of_dates|jdn_of_chunk)<\\(calarith::batch_calendar\\)([0-2])>")
          string(REPLACE "jdn_of_chunk" "jdn_of_dates" kernel
                         "${CMAKE_MATCH_1}<${CMAKE_MATCH_2}>")
        elseif(name MATCHES "::weekdays\\(")
          set(kernel "weekdays")
        endif()
      elseif(kernel AND line MATCHES "${pattern}")
        math(EXPR in_${kernel} "${in_${kernel}} + 1")
      endif()
    endforeach()
    set(counts "")
    foreach(kernel IN LISTS kernels)
      if(in_${kernel} LESS least)
        message(FATAL_ERROR "${object} holds no vector code of its level in "
                            "${kernel}: ${in_${kernel}} instructions on "
                            "${pattern}, fewer than ${least}")
      endif()
      string(APPEND counts " ${kernel} ${in_${kernel}}")
    endforeach()
    set(global "${global}; instructions on its vectors:${counts}")
  endif()
  message(STATUS "${object}: ${global}")
endforeach()
