# SPDX-License-Identifier: MIT
# What both mingw-w64 toolchain files share; they set CALARITH_MINGW_TRIPLE
# and CMAKE_SYSTEM_PROCESSOR first.  The posix thread model throughout; the
# build runs its programs under Wine (cmake/wine.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${CALARITH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALARITH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CALARITH_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${CALARITH_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
