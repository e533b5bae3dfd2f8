# SPDX-License-Identifier: MIT
# Nothing built depends on the folder it was built in: source and build
# paths that the compiler would record (in __FILE__, and in debug
# information) are written relative, and the build tree's RUNPATHs are
# relative to the program ($ORIGIN), so that the tool, whose RUNPATH is
# rewritten when it is installed, holds no byte that names the build folder
# before or after.  The time stamps that the linkers write come from
# SOURCE_DATE_EPOCH, and the archives are made by scripts/release-archive.py.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
if(CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
