# Cross-compiling the release program for 64-bit Windows with Debian's MinGW-w64 of the win32 thread model.
# libstdc++ of that model guards static locals, allocates exceptions and keeps thread-local data with the system's
# own calls; the posix model's (cmake/mingw-w64-x86_64.cmake) brings winpthreads for that, 26 KB of the program.
# It has no std::thread or std::mutex: the program starts its threads and locks with the system's calls
# (platform/win32/BackgroundCall.h, platform/win32/SlimLock.h). The Win32 tests, which use std::jthread, are
# built with the posix model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
