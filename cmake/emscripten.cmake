# The browser build: Debian's emscripten with its own toolchain file, and libraries only from
# the prefix that scripts/web-deps.sh builds: -DVORTIQ_WEB_PREFIX=... or the same environment
# variable.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE VORTIQ_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE em_config_failed)
set(em_toolchain "${VORTIQ_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
if(em_config_failed OR NOT EXISTS "${em_toolchain}")
  message(FATAL_ERROR "No emscripten toolchain (em-config EMSCRIPTEN_ROOT): "
                      "run scripts/web-deps.sh, it installs emscripten")
endif()
include("${em_toolchain}")

if(NOT VORTIQ_WEB_PREFIX AND DEFINED ENV{VORTIQ_WEB_PREFIX})
  set(VORTIQ_WEB_PREFIX "$ENV{VORTIQ_WEB_PREFIX}")
endif()
if(NOT VORTIQ_WEB_PREFIX)
  message(FATAL_ERROR "VORTIQ_WEB_PREFIX is not set: run scripts/web-deps.sh, it prints the prefix")
endif()
set(VORTIQ_WEB_PREFIX "${VORTIQ_WEB_PREFIX}" CACHE PATH "Browser libraries built by scripts/web-deps.sh")
# try_compile projects read this file again without our cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTIQ_WEB_PREFIX)

# The prefix before emscripten's own folder, which Emscripten.cmake has put in already. Its
# SDL2 config hands out -sUSE_SDL=2, the port that downloads its sources: never use it.
list(PREPEND CMAKE_FIND_ROOT_PATH "${VORTIQ_WEB_PREFIX}")
list(APPEND CMAKE_IGNORE_PATH "${EMSCRIPTEN_SYSROOT}/lib/cmake/SDL2")

# The host's .pc files (and emscripten's SDL 1.2 one) must never answer for the browser's.
set(ENV{PKG_CONFIG_LIBDIR} "${VORTIQ_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# emcc's JavaScript passes (any link at -O1 and up) need the acorn module of Debian's
# node-acorn, which a node from elsewhere does not look for.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
