# Runs a program as a user would and checks its exit code, stdout and
# stderr.  Arguments are joined with '|' (CTest would split ';').
#   cmake -DPROGRAM=... [-DEMULATOR=...] -DARGS=a|b -DEXIT=0
#         [-DSTDOUT=regex] [-DSTDERR=regex] -P expect.cmake
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "exit ${rc}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit code ${rc}, expected ${EXIT}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout does not match: ${STDOUT}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match: ${STDERR}")
endif()
if(NOT DEFINED STDERR AND NOT err STREQUAL "")
  message(FATAL_ERROR "unexpected output on stderr")
endif()
