# SPDX-License-Identifier: MIT
# WebAssembly with emscripten (Debian's package: emcc in /usr/bin, its
# CMake platform in /usr/share/emscripten), for the npm package and the
# documentation site.  Another installation is named by EMSCRIPTEN_ROOT_PATH
# or by the EMSCRIPTEN environment variable, as emscripten's own toolchain
# file takes them.
if(NOT EMSCRIPTEN_ROOT_PATH)
  if(DEFINED ENV{EMSCRIPTEN})
    set(EMSCRIPTEN_ROOT_PATH $ENV{EMSCRIPTEN})
  else()
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
  endif()
endif()
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
