# SPDX-License-Identifier: MIT
# The host guide's declarations as ready files (the VBA module, the Pascal
# unit, the C# class, the Python ctypes module), written from the guide's
# own blocks when configuring, by the extractor that the guide's tests use;
# installed in share/calarith/hosts/ and run by those tests.  They need
# Python 3; without it they are left out, with a message.
set(CALARITH_HOST_GUIDE ${PROJECT_SOURCE_DIR}/docs/hosts.md)
set(CALARITH_HOST_BLOCKS ${PROJECT_SOURCE_DIR}/scripts/host_blocks.py)
set(CALARITH_HOST_FILES_DIR ${PROJECT_BINARY_DIR}/hosts)
set(CALARITH_HOST_FILES "")
if(CALARITH_INSTALL OR CALARITH_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
endif()
if(Python3_FOUND AND (CALARITH_INSTALL OR CALARITH_TESTS))
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CALARITH_HOST_GUIDE} ${CALARITH_HOST_BLOCKS})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CALARITH_HOST_BLOCKS}
                          extract ${CALARITH_HOST_GUIDE} ${CALARITH_HOST_FILES_DIR}
                  COMMAND_ERROR_IS_FATAL ANY)
  foreach(name calarith.bas Calarith.pas Calarith.cs calarith_ctypes.py)
    list(APPEND CALARITH_HOST_FILES ${CALARITH_HOST_FILES_DIR}/${name})
  endforeach()
elseif(CALARITH_INSTALL OR CALARITH_TESTS)
  message(STATUS "Python 3 not found: the ready host files "
                 "(share/calarith/hosts/) are left out")
endif()
