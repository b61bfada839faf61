# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64, in its POSIX
# thread model (std::thread and std::mutex, which Qt needs). Qt for Windows is
# built with this file and the program with the toolchain file Qt installs,
# which loads this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_SYSTEM_VERSION 10)

set(quilmera_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quilmera_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quilmera_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quilmera_mingw}-windres)
set(CMAKE_AR ${quilmera_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${quilmera_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers only from the Windows side; programs from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${quilmera_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
