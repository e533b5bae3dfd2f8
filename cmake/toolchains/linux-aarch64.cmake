# SPDX-License-Identifier: MIT
# Cross-building the Linux library for ARM64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CALARITH_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
