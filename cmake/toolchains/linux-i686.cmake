# SPDX-License-Identifier: MIT
# The 32-bit x86 Linux library, built by the machine's own compilers with
# -m32 (and the 32-bit libraries of .ci/install-deps' bench group, not
# g++-multilib, which conflicts with the cross compilers): a test and
# benchmark build of the 32-bit arithmetic that the 32-bit DLL uses, run
# natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
