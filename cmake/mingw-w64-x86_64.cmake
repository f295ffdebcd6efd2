# 64-bit Windows with MinGW-w64. On Linux this is a cross build with Debian's mingw-w64 (the
# posix-thread variant, which std::thread and Qt need); in an MSYS2 MinGW64 shell on Windows
# it simply uses that shell's gcc.
if(CMAKE_HOST_WIN32)
    set(CMAKE_C_COMPILER gcc)
    set(CMAKE_CXX_COMPILER g++)
    return()
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)

# Libraries, headers and packages come from the target's sysroot and from CMAKE_PREFIX_PATH
# (where Qt for Windows is); programs are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test binaries run through wine when it is there.
find_program(TALLYHAWK_WINE NAMES wine wine64)
if(TALLYHAWK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TALLYHAWK_WINE})
endif()
