# SPDX-License-Identifier: MIT
# The shipped Linux binaries, for the C library of older systems: Debian
# 12's clang and lld against a Debian 11 root (scripts/sysroot.sh makes
# it), so that the files need no glibc symbol newer than that root's
# oldest versions of what they call.  -DCALARITH_SYSROOT=ROOT gives the
# root, -DCALARITH_SYSROOT_ARCH=x86_64|aarch64 its machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CALARITH_SYSROOT_ARCH})
set(triple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_SYSROOT ${CALARITH_SYSROOT})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -fuse-ld=lld)
endforeach()
set(CMAKE_FIND_ROOT_PATH ${CALARITH_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# try_compile's projects read this file again: they need the root too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALARITH_SYSROOT
     CALARITH_SYSROOT_ARCH)
