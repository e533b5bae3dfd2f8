# SPDX-License-Identifier: MIT
# cmake -DOBJDUMP=... -DFLAGS=a;b -DFILES=x;y -P check_pe.cmake: fails unless
# every Windows file FILES has every DllCharacteristics flag of FLAGS.
cmake_minimum_required(VERSION 3.22)
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE headers
                  COMMAND_ERROR_IS_FATAL ANY)
  foreach(flag IN LISTS FLAGS)
    if(NOT headers MATCHES "\n[\t ]+${flag}\n")
      message(FATAL_ERROR "${file} lacks ${flag}")
    endif()
  endforeach()
endforeach()
message(STATUS "${FILES}: ${FLAGS}")
