# SPDX-License-Identifier: MIT
# Cross-building the 64-bit Windows DLL with mingw-w64 (posix thread model).
# There the functions have the platform's one calling convention and are
# exported under their plain names.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CALARITH_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
