#!/usr/bin/env bash
# Cross-builds the libraries of the Windows build from Debian's own source packages, at the
# versions in packaging/deps.txt, into a prefix in a cache outside the tree:
#   ${VORTIQ_DEPS_CACHE:-$HOME/.cache/vortiq-arena}/windows-deps-<hash>/
# The hash covers deps.txt, this script, the toolchain file and scripts/lib/debian-sources.sh
# (the part shared with the browser build), so any change to how the libraries are made makes
# a new prefix; a complete one is reused as is.
#   bash scripts/windows-deps.sh      prints the prefix on its last line
#   . scripts/windows-deps.sh         exports VORTIQ_WINDOWS_PREFIX (and VORTIQ_WINDOWS_TOOLCHAIN)
# All libraries are static, SDL2 included: the game links into one exe with no DLL beside it.
# GoogleTest, for the Windows tests only, comes from the sources that Debian's googletest
# package installs in /usr/src/googletest, at the version deps.txt names.
# Quiet; when a step fails it shows the end of that step's log. VORTIQ_DEPS_VERBOSE=1 tells
# each step as it starts.

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
  # Sourced: the work runs in a child shell so its strict mode stays out of the caller's.
  if _vortiq_deps_out=$(bash "${BASH_SOURCE[0]}"); then
    export VORTIQ_WINDOWS_PREFIX="${_vortiq_deps_out##*$'\n'}"
    VORTIQ_WINDOWS_TOOLCHAIN="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/mingw-w64-x86_64.cmake"
    export VORTIQ_WINDOWS_TOOLCHAIN
    unset _vortiq_deps_out
    return 0
  fi
  unset _vortiq_deps_out
  return 1
fi

set -euo pipefail
self="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
root="$(cd "$(dirname "$self")/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32
deps_name=windows-deps
deps_inputs=("$self" "$toolchain")
packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-tools nasm cmake
          pkg-config make dpkg-dev xz-utils bzip2 util-linux)
. "$root/scripts/lib/debian-sources.sh"

# googletest is a binary package holding its own sources: installed, not fetched as a source.
pin_package googletest
gtest_src=/usr/src/googletest
deps_prepare libsdl2 libsdl2-mixer libmodplug libjpeg-turbo libpng1.6 libwebp zlib

export CC=$triple-gcc-posix CXX=$triple-g++-posix AR=$triple-ar RANLIB=$triple-ranlib
export RC=$triple-windres STRIP=$triple-strip
export CFLAGS="-O2" CXXFLAGS="-O2"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
unset PKG_CONFIG_SYSROOT_DIR

cmake_build() {
  local name=$1 src=$2; shift 2
  local bld="$work/build/$name"
  step "configuring $name" "$logs/$name.log" \
    cmake -S "$src" -B "$bld" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVORTIQ_WINDOWS_PREFIX="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@"
  step "building $name" "$logs/$name.log" cmake --build "$bld" -j "$jobs"
  step "installing $name" "$logs/$name.log" cmake --install "$bld"
}

build_zlib() {
  local src; src=$(unpack zlib)
  # Debian's source has no win32/, so neither its makefile nor a DLL: the configure script
  # makes the static library alone.
  step "configuring zlib" "$logs/zlib.log" \
    bash -c 'cd "$1" && CHOST=$2 ./configure --static --prefix="$3"' _ "$src" "$triple" "$prefix"
  step "building zlib" "$logs/zlib.log" make -C "$src" -j "$jobs" libz.a
  step "installing zlib" "$logs/zlib.log" make -C "$src" install
}

build_libpng() {
  local src; src=$(unpack libpng1.6)
  cmake_build libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}

build_libjpeg() {
  local src; src=$(unpack libjpeg-turbo)
  cmake_build libjpeg-turbo "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DREQUIRE_SIMD=ON
}

build_libwebp() {
  local src; src=$(unpack libwebp)
  cmake_build libwebp "$src" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
}

build_libmodplug() {
  local src; src=$(unpack libmodplug)
  # Without MODPLUG_STATIC its header declares everything dllimport.
  step "configuring libmodplug" "$logs/libmodplug.log" \
    bash -c 'cd "$1" && ./configure --host="$2" --prefix="$3" --disable-shared --enable-static \
      CPPFLAGS=-DMODPLUG_STATIC' _ "$src" "$triple" "$prefix"
  step "building libmodplug" "$logs/libmodplug.log" make -C "$src" -j "$jobs"
  step "installing libmodplug" "$logs/libmodplug.log" make -C "$src" install
  sed -i 's|^Cflags: \(.*\)|Cflags: \1 -DMODPLUG_STATIC|' "$prefix/lib/pkgconfig/libmodplug.pc"
}

build_sdl2() {
  local src; src=$(unpack libsdl2)
  cmake_build SDL2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

build_sdl2_mixer() {
  local src; src=$(unpack libsdl2-mixer)
  # The game plays WAV and VOC samples and MOD, XM, IT and S3M modules; Debian's source has
  # no external/, so libmodplug comes from the prefix and every other codec is off.
  cmake_build SDL2_mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_MOD=ON -DSDL2MIXER_MOD_MODPLUG=ON -DSDL2MIXER_MOD_MODPLUG_SHARED=OFF \
    -DSDL2MIXER_MOD_XMP=OFF -Dmodplug_COMPILE_OPTIONS=-DMODPLUG_STATIC \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF
  sdl2_mixer_pc "$src"
}

build_googletest() {
  [ -f "$gtest_src/CMakeLists.txt" ] || die "no $gtest_src: is the googletest package installed?"
  cmake_build googletest "$gtest_src" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
}

timed zlib build_zlib
timed libpng build_libpng
timed libjpeg-turbo build_libjpeg
timed libwebp build_libwebp
timed libmodplug build_libmodplug
timed SDL2 build_sdl2
timed SDL2_mixer build_sdl2_mixer
timed googletest build_googletest

deps_finish
