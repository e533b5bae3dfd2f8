# SPDX-License-Identifier: MIT
# The hardening of the Linux library and tool, as distributions build them
# (Debian's default flags): a stack protector for functions with arrays,
# fortified libc calls where the compiler optimises, relocations read-only
# and bound at load (full RELRO), and on x86 the control-flow protection
# note (CET).  A flag that the caller's own flags already give (dpkg-
# buildflags, say) is not given twice.  The Windows DLLs keep the linker's
# defaults: DYNAMIC_BASE, NX_COMPAT and, 64-bit, HIGH_ENTROPY_VA.
option(CALARITH_HARDENING "Hardening flags for the Linux library and tool" ON)
if(NOT CALARITH_HARDENING OR CALARITH_WINDOWS OR CALARITH_WASM OR
   NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
set(given "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS} ${CMAKE_CPP_FLAGS}")
if(NOT given MATCHES "-fstack-protector")
  add_compile_options(-fstack-protector-strong)
endif()
if(NOT given MATCHES "_FORTIFY_SOURCE")
  # Only with optimisation, without which glibc warns and does nothing.
  add_compile_options(
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$" AND
   NOT given MATCHES "-fcf-protection")
  add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
