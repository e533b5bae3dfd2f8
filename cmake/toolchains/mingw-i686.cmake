# SPDX-License-Identifier: MIT
# Cross-building the 32-bit Windows DLL with mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CALARITH_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
