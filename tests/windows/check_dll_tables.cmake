# SPDX-License-Identifier: MIT
# Checks the export and import tables of calarith.dll, as objdump reads them:
# exactly the expected decorated names, and imports from KERNEL32.dll and
# msvcrt.dll only.  Wine would load a DLL that lacks a name a host imports
# (and crash at the first call), so the tables need a test of their own.
#   cmake -DOBJDUMP=... -DDLL=... "-DEXPECTED=_a@4;_b@8" -P check_dll_tables.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table
       "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" exported "${table}")
list(TRANSFORM exported REPLACE "^\\[ *[0-9]+\\] " "")
list(SORT exported)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exports:\n  ${exported}\nexpected:\n  ${expected}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
list(TRANSFORM imports REPLACE "^DLL Name: " "")
list(SORT imports)
if(NOT imports STREQUAL "KERNEL32.dll;msvcrt.dll")
  message(FATAL_ERROR "imports: ${imports}; expected KERNEL32.dll, msvcrt.dll")
endif()
list(LENGTH exported count)
message(STATUS "${count} exports, imports ${imports}")

# A version resource (RT_VERSION, type 16), which Windows shows as the
# file's properties.
if(NOT dump MATCHES "Type Table:[^\n]*\n[^\n]*Entry: ID: 0x000010")
  message(FATAL_ERROR "no version resource in ${DLL}")
endif()
