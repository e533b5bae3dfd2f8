# SPDX-License-Identifier: MIT
# Every platform fact of the build, decided once; the rest of the build asks
# these variables and nothing else.
#
#   CALARITH_WINDOWS      the library is a DLL (export .def, version resource,
#                         import libraries, tests under Wine)
#   CALARITH_DECORATED    its exports carry the __stdcall decoration _name@N
#                         (32-bit Windows only; elsewhere names are plain)
#   CALARITH_MACHINE      lld-link's /machine for the import library and the
#                         MSVC-style host: x86 or x64
#   CALARITH_MSVC_TARGET  clang's target triple for an MSVC-style host:
#                         i686-pc-windows-msvc or x86_64-pc-windows-msvc
#   CALARITH_WINEARCH     the Wine prefix that runs the tests: win32 or win64
#   CALARITH_WASM         the library is a WebAssembly module's part
#                         (emscripten): no shared library, no threads; the
#                         JavaScript host (js/) links it into its module
#   CALARITH_PLATFORM     the name in archive names and dist/ folders:
#                         windows-x86, windows-x86_64, linux-x86_64, wasm32
#   CALARITH_TZ_SOURCE    get_timezone's platform seams: tz_windows.cpp,
#                         tz_js.cpp (the JavaScript host's zone) or
#                         tz_linux.cpp (POSIX)
#   CALARITH_STDCALL_PROBE  the stack check of tests/windows applies
#   CALARITH_BATCH        the library has the whole-array conversions:
#                         everywhere but the 32-bit DLL, whose exports are
#                         the ten functions its hosts declare
#   CALARITH_BATCH_LEVELS their vector levels beside the scalar loop, each
#                         a source file batch_LEVEL.cpp compiled with that
#                         level's CALARITH_BATCH_FLAGS_LEVEL: avx512 and
#                         avx2 on x86-64 (chosen at run time), neon on ARM64,
#                         simd128 in WebAssembly (the module needs it);
#                         none with CALARITH_VECTOR_LEVELS off; and
#                         CALARITH_BATCH_FLAGS_WITHOUT_LEVEL, what builds
#                         the file without the instruction set where
#                         leaving out the level's flags does not (NEON's,
#                         which every ARM64 compiler assumes), for a test
#                         that the level's objects notice it
#   CALARITH_ARITHMETIC   how the conversions compute: "wide", 64-bit with
#                         128-bit products, where those are cheap (64-bit
#                         targets of gcc and clang); "portable", 32-bit,
#                         elsewhere (the 32-bit DLL).  A cache setting, so
#                         a test build can ask for either.
set(CALARITH_WINDOWS ${WIN32})
if(EMSCRIPTEN)
  set(CALARITH_WASM ON)
else()
  set(CALARITH_WASM OFF)
endif()
set(CALARITH_DECORATED OFF)
set(CALARITH_STDCALL_PROBE OFF)
if(CALARITH_WINDOWS)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CALARITH_MACHINE x64)
    set(CALARITH_MSVC_TARGET x86_64-pc-windows-msvc)
    set(CALARITH_WINEARCH win64)
    set(CALARITH_PLATFORM windows-x86_64)
  else()
    set(CALARITH_MACHINE x86)
    set(CALARITH_MSVC_TARGET i686-pc-windows-msvc)
    set(CALARITH_WINEARCH win32)
    set(CALARITH_PLATFORM windows-x86)
    set(CALARITH_DECORATED ON)
    set(CALARITH_STDCALL_PROBE ON)
  endif()
elseif(CALARITH_WASM)
  set(CALARITH_PLATFORM wasm32)
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CALARITH_PLATFORM)
endif()
if(CALARITH_WINDOWS)
  set(CALARITH_TZ_SOURCE timezone/tz_windows.cpp)
elseif(CALARITH_WASM)
  set(CALARITH_TZ_SOURCE timezone/tz_js.cpp)
else()
  set(CALARITH_TZ_SOURCE timezone/tz_linux.cpp)
endif()

if(CALARITH_DECORATED)
  set(CALARITH_BATCH OFF)
else()
  set(CALARITH_BATCH ON)
endif()
set(CALARITH_BATCH_LEVELS "")
if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND
   CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(CALARITH_BATCH_LEVELS avx512 avx2)
  set(CALARITH_BATCH_FLAGS_avx512 -mavx512f -mprefer-vector-width=512)
  set(CALARITH_BATCH_FLAGS_avx2 -mavx2)
  if(CALARITH_WINDOWS)
    # The Windows x64 stack is aligned to 16 bytes only, and gcc spills
    # vectors with aligned moves (gcc bug 54412): the assembler makes
    # every aligned vector move an unaligned one, as fast where aligned.
    list(APPEND CALARITH_BATCH_FLAGS_avx512 -Wa,-muse-unaligned-vector-move)
    list(APPEND CALARITH_BATCH_FLAGS_avx2 -Wa,-muse-unaligned-vector-move)
  endif()
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(CALARITH_BATCH_LEVELS neon)
  set(CALARITH_BATCH_FLAGS_neon "")
  set(CALARITH_BATCH_FLAGS_WITHOUT_neon -march=armv8-a+nosimd)
elseif(CALARITH_WASM)
  set(CALARITH_BATCH_LEVELS simd128)
  set(CALARITH_BATCH_FLAGS_simd128 -msimd128)
endif()
# The scalar loop alone, for a benchmark of the levels where the processor
# cannot be told to skip one at run time (the WebAssembly module reads no
# environment).
option(CALARITH_VECTOR_LEVELS "Build the whole-array vector levels" ON)
if(NOT CALARITH_VECTOR_LEVELS)
  set(CALARITH_BATCH_LEVELS "")
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(default_arithmetic wide)
else()
  set(default_arithmetic portable)
endif()
set(CALARITH_ARITHMETIC ${default_arithmetic} CACHE STRING
    "Arithmetic of the conversions: wide (64-bit) or portable (32-bit)")
set_property(CACHE CALARITH_ARITHMETIC PROPERTY STRINGS wide portable)

if(CALARITH_WINDOWS)
  # Self-contained DLL and programs: libgcc, libstdc++ and winpthread linked
  # in, so they import from KERNEL32.dll and msvcrt.dll only.
  add_link_options(-static)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CALARITH_WASM)
  # A file needs only the libraries it uses: Debian's gcc links so by
  # default, clang does not, and left to itself lists libstdc++, libm and
  # libgcc_s in a library that calls none of them (tests/check_needed.cmake).
  add_link_options(LINKER:--as-needed)
endif()
