# SPDX-License-Identifier: MIT
# Cross-building the Linux library for s390x, a big-endian machine: a test
# build, to show that nothing leans on byte order.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CALARITH_CROSS_TRIPLE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
