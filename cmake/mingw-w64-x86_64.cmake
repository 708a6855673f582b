# 64-bit Windows with Debian's MinGW-w64 compilers. The posix-threads flavour, because the
# win32 one has no std::thread. Libraries come only from the prefix that
# scripts/windows-deps.sh builds: -DVORTIQ_WINDOWS_PREFIX=... or the same environment variable.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORTIQ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORTIQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORTIQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORTIQ_MINGW_TRIPLE}-windres)
# CMake guesses the binutils from the compiler's name, and the -posix suffix defeats the guess.
find_program(CMAKE_AR ${VORTIQ_MINGW_TRIPLE}-ar)
find_program(CMAKE_RANLIB ${VORTIQ_MINGW_TRIPLE}-ranlib)
find_program(CMAKE_STRIP ${VORTIQ_MINGW_TRIPLE}-strip)

if(NOT VORTIQ_WINDOWS_PREFIX AND DEFINED ENV{VORTIQ_WINDOWS_PREFIX})
  set(VORTIQ_WINDOWS_PREFIX "$ENV{VORTIQ_WINDOWS_PREFIX}")
endif()
if(NOT VORTIQ_WINDOWS_PREFIX)
  message(FATAL_ERROR "VORTIQ_WINDOWS_PREFIX is not set: run scripts/windows-deps.sh, it prints the prefix")
endif()
set(VORTIQ_WINDOWS_PREFIX "${VORTIQ_WINDOWS_PREFIX}" CACHE PATH "Windows libraries built by scripts/windows-deps.sh")
# try_compile projects read this file again without our cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTIQ_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${VORTIQ_WINDOWS_PREFIX}" /usr/${VORTIQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's .pc files must never answer for Windows ones.
set(ENV{PKG_CONFIG_LIBDIR} "${VORTIQ_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# Everything in the prefix is a static library; -static also pulls in libgcc, libstdc++ and
# winpthread, so the exe needs no MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Lets ctest and custom commands run the cross-built programs here.
find_program(VORTIQ_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(VORTIQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VORTIQ_WINE}")
endif()
