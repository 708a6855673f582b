#!/usr/bin/env bash
# Cross-builds the libraries of the Windows build from Debian's own source packages, at the
# versions in packaging/windows/deps.txt, into a prefix in a cache outside the tree:
#   ${VORTIQ_DEPS_CACHE:-$HOME/.cache/vortiq-arena}/windows-deps-<hash>/
# The hash covers deps.txt, this script and the toolchain file, so any change to how the
# libraries are made makes a new prefix; a complete one is reused as is.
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
deps_file="$root/packaging/windows/deps.txt"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32
jobs=$(nproc)

say() { [ "${VORTIQ_DEPS_VERBOSE:-}" = 1 ] && echo "windows-deps: $*" >&2 || true; }
die() { echo "windows-deps: $*" >&2; exit 1; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the dpkg lock for a while; wait for it instead of failing.
apt=($sudo apt-get -o DPkg::Lock::Timeout=600 -qq)

cache="${VORTIQ_DEPS_CACHE:-$HOME/.cache/vortiq-arena}"
hash=$(cat "$deps_file" "$self" "$toolchain" | sha256sum | cut -c1-16)
prefix="$cache/windows-deps-$hash"
work="$prefix.work"
mkdir -p "$cache/sources"
apt_log="$cache/windows-deps-apt.log"

# Every step's output goes to a log; only a failure shows it.
step() {
  local name=$1 log=$2; shift 2
  say "$name"
  if ! "$@" >>"$log" 2>&1; then
    echo "windows-deps: $name failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

# --- 1. the cross tools --------------------------------------------------------------------
packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-tools nasm cmake
          pkg-config make dpkg-dev xz-utils bzip2 util-linux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# --- 2. a deb-src entry, mirroring the binary one --------------------------------------------
src_entry=/etc/apt/sources.list.d/vortiq-deb-src.sources
deb_src_lines() {
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    awk '
      function flush() {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no") printf "Types: deb-src\n%s\n", body
        types = ""; body = ""; enabled = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
      /^Enabled:/ { enabled = $2 }
      { body = body $0 "\n" }
      END { flush() }' /etc/apt/sources.list.d/debian.sources
  elif [ -f /etc/apt/sources.list ]; then
    # One-line entries: deb [options] URI suite components...
    awk '$1 == "deb" {
      i = 2; signed = ""
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\]$/, "", signed) }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
      for (j = i + 2; j <= NF; j++) printf " %s", $j
      printf "\n"
      if (signed != "") printf "Signed-By: %s\n", signed
      printf "\n"
    }' /etc/apt/sources.list
  fi
}
has_deb_src() {
  grep -qsE '^[[:space:]]*deb-src[[:space:]]|^Types:.*deb-src' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}

# --- 3. the sources at the exact versions ------------------------------------------------------
declare -A version=()
order=()
while read -r name ver _; do
  case "$name" in ''|'#'*) continue ;; esac
  version[$name]=$ver
  order+=("$name")
done <"$deps_file"
for name in libsdl2 libsdl2-mixer libmodplug libjpeg-turbo libpng1.6 libwebp zlib googletest; do
  [ -n "${version[$name]:-}" ] || die "$deps_file has no line for $name"
done
# googletest is a binary package holding its own sources: installed, not fetched as a source.
gtest_src=/usr/src/googletest
if [ "$(dpkg-query -W -f='${Status} ${Version}' googletest 2>/dev/null)" != \
     "install ok installed ${version[googletest]}" ]; then
  missing+=("googletest=${version[googletest]}")
fi
dsc_of() { local v=${version[$1]}; echo "$cache/sources/$1_${v#*:}.dsc"; }

done_already() {
  [ -f "$prefix/.complete" ] || return 1
  if [ ${#missing[@]} -gt 0 ]; then
    step "apt-get update" "$apt_log" "${apt[@]}" update
    step "installing ${missing[*]}" "$apt_log" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
  fi
  echo "$prefix"
}
done_already && exit 0
# Two builds at once would write the same prefix: the second waits and then finds it done.
exec 9>"$prefix.lock"
flock 9
done_already && exit 0

wanted=()
for name in "${order[@]}"; do
  [ "$name" = googletest ] && continue
  [ -f "$(dsc_of "$name")" ] || wanted+=("$name=${version[$name]}")
done
need_update=""
if [ ${#wanted[@]} -gt 0 ] && ! has_deb_src; then
  lines=$(deb_src_lines)
  [ -n "$lines" ] || die "no Debian entry in /etc/apt to make a deb-src entry from"
  printf '%s\n' "$lines" | $sudo tee "$src_entry" >/dev/null
  need_update=1
fi
if [ ${#wanted[@]} -gt 0 ] && ! apt-get source --print-uris -qq "${wanted[@]}" >/dev/null 2>&1; then
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "$need_update" ]; then
  step "apt-get update" "$apt_log" "${apt[@]}" update
fi
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}" "$apt_log" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi
for w in "${wanted[@]}"; do
  if ! apt-get source --print-uris -qq "$w" >/dev/null 2>&1; then
    die "apt knows no source $w; it offers: $(apt-cache showsrc --only-source "${w%%=*}" 2>/dev/null |
      sed -n 's/^Version: //p' | sort -u | tr '\n' ' ')"
  fi
done
if [ ${#wanted[@]} -gt 0 ]; then
  # A version the mirror no longer serves (superseded, or a security upload whose sources are
  # out of reach here) fails with 404 in this step's log: pick another in deps.txt.
  step "apt-get source ${wanted[*]}" "$apt_log" \
    bash -c 'cd "$1" && shift && apt-get source --download-only -qq "$@"' _ "$cache/sources" "${wanted[@]}"
fi

# --- 4. the builds --------------------------------------------------------------------------
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work/logs"
# Some builds resolve relative install folders against the current one: never the tree's.
cd "$work"
logs="$work/logs"
timings="$work/timings"
: >"$timings"

# Unpacks a source package with Debian's patches applied; echoes the folder.
unpack() {
  local dir="$work/src/$1"
  rm -rf "$dir"
  mkdir -p "$work/src"
  step "unpacking $1" "$logs/$1.log" dpkg-source -x "$(dsc_of "$1")" "$dir"
  mkdir -p "$prefix/share/licenses/$1"
  cp "$dir/debian/copyright" "$prefix/share/licenses/$1/copyright"
  echo "$dir"
}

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

timed() {
  local name=$1 start=$SECONDS; shift
  "$@"
  echo "$name $((SECONDS - start))s" >>"$timings"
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
  # Its build writes a .pc only for the DLL; the game finds it through pkg-config.
  local v; v=$(sed -n 's/^set(\(MAJOR\|MINOR\|MICRO\)_VERSION \([0-9]*\))/\2/p' "$src/CMakeLists.txt" | paste -sd.)
  local sdl; sdl=$(sed -n 's/^set(SDL_REQUIRED_VERSION \([0-9.]*\))/\1/p' "$src/CMakeLists.txt")
  sed -e "s|@prefix@|$prefix|; s|@exec_prefix@|\${prefix}|; s|@libdir@|\${exec_prefix}/lib|" \
      -e "s|@includedir@|\${prefix}/include|; s|@VERSION@|$v|; s|@SDL_VERSION@|$sdl|" \
      -e "s|@PC_REQUIRES@|libmodplug|; s|@PC_LIBS@||" "$src/SDL2_mixer.pc.in" \
      >"$prefix/lib/pkgconfig/SDL2_mixer.pc"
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

# Only static libraries live here, so what pkg-config keeps for --static is always wanted:
# CMake's pkg_check_modules then links right without asking for it.
for pc in "$prefix"/lib/pkgconfig/*.pc; do
  awk '
    /^Libs\.private:/ { sub(/^Libs\.private:/, ""); lp = lp $0; next }
    /^Requires\.private:/ { sub(/^Requires\.private:/, ""); rp = rp $0; next }
    { line[++n] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        if (line[i] ~ /^Libs:/) line[i] = line[i] lp
        else if (line[i] ~ /^Requires:/) {
          if (rp ~ /[^ \t]/) line[i] = line[i] (line[i] ~ /^Requires:[ \t]*$/ ? "" : ",") rp
          rq = 1
        }
        print line[i]
      }
      if (!rq && rp ~ /[^ \t]/) print "Requires:" rp
    }' "$pc" >"$pc.tmp"
  mv "$pc.tmp" "$pc"
done
# Libraries are linked, never run: the man pages, docs and config scripts are not needed, and
# a host-flavoured sdl2-config would only mislead.
rm -rf "$prefix/share/man" "$prefix/share/doc" "$prefix/bin" "$prefix"/lib/*.la

mkdir -p "$prefix/share/vortiq"
cp "$deps_file" "$prefix/share/vortiq/deps.txt"
cp "$timings" "$prefix/share/vortiq/timings.txt"
cp -r "$logs" "$prefix/share/vortiq/logs"
rm -rf "$work"
date -u +%FT%TZ >"$prefix/.complete"
echo "$prefix"
