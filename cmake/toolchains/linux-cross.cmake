# SPDX-License-Identifier: MIT
# What the Linux cross toolchain files share; they set CALARITH_CROSS_TRIPLE
# and CMAKE_SYSTEM_PROCESSOR first.  Debian's cross compilers and their
# sysroot, with the test programs run by qemu-user (the C library from the
# sysroot, every other file from this machine).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CALARITH_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CALARITH_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CALARITH_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L
    /usr/${CALARITH_CROSS_TRIPLE})
