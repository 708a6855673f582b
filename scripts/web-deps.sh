#!/usr/bin/env bash
# Builds the libraries of the browser build (WebAssembly, Debian's emscripten) from Debian's own
# source packages, at the versions in packaging/deps.txt, into a prefix in a cache outside the
# tree:
#   ${VORTIQ_DEPS_CACHE:-$HOME/.cache/vortiq-arena}/web-deps-<hash>/
# The hash covers deps.txt (which also names the emscripten package's version), this script
# and scripts/lib/debian-sources.sh, so any change to how the libraries are made makes a new
# prefix; a complete one is reused as is.
#   bash scripts/web-deps.sh      prints the prefix on its last line
#   . scripts/web-deps.sh         exports VORTIQ_WEB_PREFIX (and VORTIQ_WEB_TOOLCHAIN)
# All libraries are static, without threads. Emscripten's own ports (-sUSE_SDL=2 and the like)
# stay out: they download their sources. Most libraries are compiled straight from a fixed
# file list, because a configure step under emcc links a program for every check and takes
# minutes (and CMake's size checks read the wrong file there).
# Quiet; when a step fails it shows the end of that step's log. VORTIQ_DEPS_VERBOSE=1 tells
# each step as it starts.

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
  # Sourced: the work runs in a child shell so its strict mode stays out of the caller's.
  if _vortiq_deps_out=$(bash "${BASH_SOURCE[0]}"); then
    export VORTIQ_WEB_PREFIX="${_vortiq_deps_out##*$'\n'}"
    VORTIQ_WEB_TOOLCHAIN="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/emscripten.cmake"
    export VORTIQ_WEB_TOOLCHAIN
    unset _vortiq_deps_out
    return 0
  fi
  unset _vortiq_deps_out
  return 1
fi

set -euo pipefail
self="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
root="$(cd "$(dirname "$self")/.." && pwd)"
deps_name=web-deps
deps_inputs=("$self")
packages=(cmake make pkg-config dpkg-dev xz-utils bzip2 util-linux)
. "$root/scripts/lib/debian-sources.sh"

pin_package emscripten
deps_prepare libsdl2 libsdl2-mixer libmodplug libjpeg-turbo libpng1.6 libwebp zlib

# emcc's JavaScript passes at -O2 need the acorn module of Debian's node-acorn, which a node
# from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export CFLAGS="-O2" CXXFLAGS="-O2"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"

# Compiles the sources (paths relative to the folder given), $jobs at a time.
compile_all() {  # FOLDER OBJDIR FLAGS... -- SOURCES...
  local src=$1 obj=$2; shift 2
  local flags=() f failed=0 running=0
  while [ "$1" != -- ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$obj"
  echo "in $src: emcc $CFLAGS ${flags[*]} -c ..."
  for f in "$@"; do
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
    (cd "$src" && emcc $CFLAGS "${flags[@]}" -c "$f" -o "$obj/${f//\//_}.o") &
    running=$((running + 1))
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}

# Compiles a library's sources and archives them as lib<NAME>.a in the prefix.
emcc_lib() {  # LOG NAME FOLDER FLAGS... -- SOURCES...
  local log=$1 name=$2 src=$3; shift 3
  step "compiling lib$name" "$log" compile_all "$src" "$work/obj/$name" "$@"
  step "archiving lib$name" "$log" emar rcs "$prefix/lib/lib$name.a" "$work/obj/$name"/*.o
}

# CMake's configure_file (#cmakedefine, @VAR@), for the headers and .pc files of the libraries
# compiled without their own build.
printf 'configure_file("${in}" "${out}" @ONLY)\n' >"$work/configure_file.cmake"
configure_file() {  # IN OUT NAME=VALUE...
  local in=$1 out=$2 kv defs=()
  shift 2
  for kv in "$@"; do defs+=(-D "$kv"); done
  cmake "${defs[@]}" -D "in=$in" -D "out=$out" -P "$work/configure_file.cmake"
}

# The usual .pc variables of a prefix.
pc_dirs=(prefix="$prefix" exec_prefix='${prefix}' libdir='${exec_prefix}/lib'
         includedir='${prefix}/include')

build_zlib() {
  local src; src=$(unpack zlib)
  local log="$logs/zlib.log"
  # zlib's configure checks only compile, so it is quick here too, and writes its zconf.h.
  step "configuring zlib" "$log" \
    bash -c 'cd "$1" && emconfigure ./configure --static --prefix="$2"' _ "$src" "$prefix"
  step "building zlib" "$log" emmake make -C "$src" -j "$jobs" libz.a
  step "installing zlib" "$log" make -C "$src" install
}

build_libpng() {
  local src; src=$(unpack libpng1.6)
  local log="$logs/libpng1.6.log"
  # The prebuilt configuration is libpng's default one; the zlib version is what its own build
  # would fill in, so a mismatched zlib.h fails to compile.
  local zv; zv=$(sed -n 's/^#define ZLIB_VERNUM \(0x[0-9a-f]*\).*/\1/p' "$prefix/include/zlib.h")
  sed "s|^#define PNG_ZLIB_VERNUM .*|#define PNG_ZLIB_VERNUM $zv|" \
    "$src/scripts/pnglibconf.h.prebuilt" >"$src/pnglibconf.h"
  emcc_lib "$log" png16 "$src" -I"$prefix/include" -- png.c pngerror.c pngget.c pngmem.c pngpread.c \
    pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c \
    pngwtran.c pngwutil.c
  ln -s libpng16.a "$prefix/lib/libpng.a"
  mkdir -p "$prefix/include/libpng16"
  cp "$src"/{png.h,pngconf.h,pnglibconf.h} "$prefix/include/libpng16/"
  cp "$src"/{png.h,pngconf.h,pnglibconf.h} "$prefix/include/"
  local v; v=$(sed -n 's/^#define PNG_LIBPNG_VER_STRING "\(.*\)"/\1/p' "$src/png.h")
  step "writing libpng.pc" "$log" configure_file "$src/libpng.pc.in" \
    "$prefix/lib/pkgconfig/libpng16.pc" "${pc_dirs[@]}" PNGLIB_MAJOR="${v%%.*}" \
    PNGLIB_MINOR="$(echo "$v" | cut -d. -f2)" PNGLIB_VERSION="$v" LIBS="-lz -lm"
  cp "$prefix/lib/pkgconfig/libpng16.pc" "$prefix/lib/pkgconfig/libpng.pc"
}

build_libjpeg() {
  local src; src=$(unpack libjpeg-turbo)
  local log="$logs/libjpeg-turbo.log"
  local v; v=$(sed -n 's/^set(VERSION \([0-9.]*\))/\1/p' "$src/CMakeLists.txt")
  local years; years=$(sed -n 's/^set(COPYRIGHT_YEAR "\(.*\)")/\1/p' "$src/CMakeLists.txt")
  local major minor micro; IFS=. read -r major minor micro <<<"$v"
  # What its CMake makes of its defaults on wasm32: the libjpeg 6b API, arithmetic coding and
  # the in-memory source and destination, no SIMD (jsimd_none.c).
  local h
  for h in jconfig.h jconfigint.h jversion.h; do
    step "writing $h" "$log" configure_file "$src/$h.in" "$src/$h" JPEG_LIB_VERSION=62 \
      VERSION="$v" LIBJPEG_TURBO_VERSION_NUMBER="$(printf '%d%03d%03d' "$major" "$minor" "$micro")" \
      C_ARITH_CODING_SUPPORTED=1 D_ARITH_CODING_SUPPORTED=1 MEM_SRCDST_SUPPORTED=1 \
      BITS_IN_JSAMPLE=8 BUILD="$(date -u +%Y%m%d)" INLINE='__inline__ __attribute__((always_inline))' \
      THREAD_LOCAL=__thread CMAKE_PROJECT_NAME=libjpeg-turbo SIZE_T=4 HAVE_BUILTIN_CTZL=1 \
      COPYRIGHT_YEAR="$years"
  done
  emcc_lib "$log" jpeg "$src" -I"$src" -- jcapimin.c jcapistd.c jccoefct.c jccolor.c jcdctmgr.c \
    jchuff.c jcicc.c jcinit.c jcmainct.c jcmarker.c jcmaster.c jcomapi.c jcparam.c jcphuff.c \
    jcprepct.c jcsample.c jctrans.c jdapimin.c jdapistd.c jdatadst.c jdatasrc.c jdcoefct.c \
    jdcolor.c jddctmgr.c jdhuff.c jdicc.c jdinput.c jdmainct.c jdmarker.c jdmaster.c jdmerge.c \
    jdphuff.c jdpostct.c jdsample.c jdtrans.c jerror.c jfdctflt.c jfdctfst.c jfdctint.c \
    jidctflt.c jidctfst.c jidctint.c jidctred.c jquant1.c jquant2.c jutils.c jmemmgr.c \
    jmemnobs.c jaricom.c jcarith.c jdarith.c jsimd_none.c
  cp "$src"/{jconfig.h,jerror.h,jmorecfg.h,jpeglib.h} "$prefix/include/"
  step "writing libjpeg.pc" "$log" configure_file "$src/release/libjpeg.pc.in" \
    "$prefix/lib/pkgconfig/libjpeg.pc" CMAKE_INSTALL_PREFIX="$prefix" \
    CMAKE_INSTALL_FULL_LIBDIR="$prefix/lib" CMAKE_INSTALL_FULL_INCLUDEDIR="$prefix/include" \
    VERSION="$v"
}

build_libwebp() {
  local src; src=$(unpack libwebp)
  local log="$logs/libwebp.log"
  # libwebp.a as its build makes it: decoder, encoder, their DSP code and sharpyuv. The SIMD
  # variants compile to nothing without -msse2 and the like.
  local files
  mapfile -t files < <(cd "$src" && printf '%s\n' src/dec/*.c src/dsp/*.c src/enc/*.c \
    src/utils/*.c sharpyuv/*.c)
  emcc_lib "$log" webp "$src" -I"$src" -- "${files[@]}"
  mkdir -p "$prefix/include/webp"
  cp "$src"/src/webp/{decode.h,encode.h,types.h} "$prefix/include/webp/"
  local v; v=$(sed -n 's/^AC_INIT(\[libwebp\], \[\([0-9.]*\)\].*/\1/p' "$src/configure.ac")
  step "writing libwebp.pc" "$log" configure_file "$src/src/libwebp.pc.in" \
    "$prefix/lib/pkgconfig/libwebp.pc" "${pc_dirs[@]}" PACKAGE_VERSION="$v"
}

build_libmodplug() {
  local src; src=$(unpack libmodplug)
  local log="$logs/libmodplug.log"
  # Its configure would want to run programs; these are the answers it gives for Emscripten's
  # libc, with the flags of its own build.
  local files
  mapfile -t files < <(cd "$src/src" && printf '%s\n' *.cpp)
  emcc_lib "$log" modplug "$src/src" -I. -Ilibmodplug -DMODPLUG_BUILD=1 -DMODPLUG_STATIC \
    -DHAVE_INTTYPES_H -DHAVE_STDINT_H -DHAVE_MALLOC_H -DHAVE_SETENV -DHAVE_SINF \
    -D_REENTRANT -fno-exceptions -ffast-math -fno-common -- "${files[@]}"
  mkdir -p "$prefix/include/libmodplug"
  cp "$src"/src/modplug.h "$src"/src/libmodplug/{stdafx.h,sndfile.h,it_defs.h} \
    "$prefix/include/libmodplug/"
  local v; v=$(sed -n 's/^AC_INIT(\[libmodplug\], \[\([0-9.]*\)\].*/\1/p' "$src/configure.ac")
  step "writing libmodplug.pc" "$log" configure_file "$src/libmodplug.pc.in" \
    "$prefix/lib/pkgconfig/libmodplug.pc" "${pc_dirs[@]}" VERSION="$v"
  sed -i 's|^Cflags: \(.*\)|Cflags: \1 -DMODPLUG_STATIC|' "$prefix/lib/pkgconfig/libmodplug.pc"
}

build_sdl2() {
  local src; src=$(unpack libsdl2)
  local log="$logs/libsdl2.log"
  # SDL_config.h picks SDL's own include/SDL_config_emscripten.h: no threads without -pthread,
  # video on WebGL through GLES2, the browser's audio, gamepads, timers, touch. These are the
  # files its CMake builds for that configuration.
  local files
  mapfile -t files < <(cd "$src" && shopt -s nullglob && printf '%s\n' src/*.c src/atomic/*.c \
    src/audio/*.c src/cpuinfo/*.c src/dynapi/*.c src/events/*.c src/file/*.c src/joystick/*.c \
    src/haptic/*.c src/hidapi/*.c src/libm/*.c src/locale/*.c src/misc/*.c src/power/*.c \
    src/render/*.c src/render/*/*.c src/sensor/*.c src/stdlib/*.c src/thread/*.c \
    src/timer/*.c src/video/*.c src/video/yuv2rgb/*.c \
    src/audio/emscripten/*.c src/audio/disk/*.c src/audio/dummy/*.c \
    src/filesystem/emscripten/*.c src/joystick/emscripten/*.c src/locale/emscripten/*.c \
    src/misc/emscripten/*.c src/power/emscripten/*.c src/timer/unix/*.c \
    src/video/emscripten/*.c src/loadso/dlopen/*.c src/thread/generic/*.c \
    src/haptic/dummy/*.c src/sensor/dummy/*.c)
  emcc_lib "$log" SDL2 "$src" -Iinclude -- "${files[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  # SDL's JavaScript calls two runtime helpers that emcc includes only when asked (its port asks
  # by itself). The .pc asks through a file: a $ does not survive CMake's link rules.
  printf '%s\n' '$autoResumeAudioContext' '$dynCall' >"$prefix/lib/SDL2-library-funcs.txt"
  local v; v=$(sed -n 's/^set(SDL_\(MAJOR\|MINOR\|MICRO\)_VERSION \([0-9]*\))/\2/p' "$src/CMakeLists.txt" | paste -sd.)
  step "writing sdl2.pc" "$log" configure_file "$src/sdl2.pc.in" \
    "$prefix/lib/pkgconfig/sdl2.pc" "${pc_dirs[@]}" SDL_VERSION="$v" \
    SDL_LIBS='-lSDL2 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${libdir}/SDL2-library-funcs.txt'
}

build_sdl2_mixer() {
  local src; src=$(unpack libsdl2-mixer)
  local log="$logs/libsdl2-mixer.log"
  # The game plays WAV and VOC samples and MOD, XM, IT and S3M modules; Debian's source has
  # no external/, so libmodplug comes from the prefix and every other codec is off (their
  # files compile to nothing). emcc takes -lSDL2_mixer for its port, so the archive has
  # another name.
  local v; v=$(sed -n 's/^set(\(MAJOR\|MINOR\|MICRO\)_VERSION \([0-9]*\))/\2/p' "$src/CMakeLists.txt" | paste -sd.)
  local major minor micro; IFS=. read -r major minor micro <<<"$v"
  emcc_lib "$log" SDL2_mixer-static "$src" -Iinclude -Isrc -Isrc/codecs -I"$prefix/include/SDL2" \
    -I"$prefix/include" -DBUILD_SDL -DSDL_BUILD_MAJOR_VERSION="$major" \
    -DSDL_BUILD_MINOR_VERSION="$minor" -DSDL_BUILD_MICRO_VERSION="$micro" -DMUSIC_WAV \
    -DMUSIC_MOD_MODPLUG -DMODPLUG_STATIC -fvisibility=hidden -- \
    src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/mp3utils.c src/codecs/music_cmd.c \
    src/codecs/music_drflac.c src/codecs/music_drmp3.c src/codecs/music_flac.c \
    src/codecs/music_fluidsynth.c src/codecs/music_modplug.c src/codecs/music_mpg123.c \
    src/codecs/music_nativemidi.c src/codecs/music_ogg.c src/codecs/music_ogg_stb.c \
    src/codecs/music_opus.c src/codecs/music_timidity.c src/codecs/music_wav.c \
    src/codecs/music_xmp.c src/effect_position.c src/effect_stereoreverse.c \
    src/effects_internal.c src/mixer.c src/music.c src/utils.c
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
  sdl2_mixer_pc "$src"
  sed -i 's|-lSDL2_mixer$|-lSDL2_mixer-static|' "$prefix/lib/pkgconfig/SDL2_mixer.pc"
}

timed zlib build_zlib
timed libpng build_libpng
timed libjpeg-turbo build_libjpeg
timed libwebp build_libwebp
timed libmodplug build_libmodplug
timed SDL2 build_sdl2
timed SDL2_mixer build_sdl2_mixer

deps_finish
