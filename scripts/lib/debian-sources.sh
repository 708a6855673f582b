# shellcheck shell=bash
# What the library builds share (scripts/windows-deps.sh, scripts/web-deps.sh): Debian's own
# source packages at the versions in packaging/deps.txt, and the prefix in a cache outside the
# tree that a build makes from them:
#   ${VORTIQ_DEPS_CACHE:-$HOME/.cache/vortiq-arena}/<deps_name>-<hash>/
# The hash covers deps.txt, this file and the caller's deps_inputs, so any change to how the
# libraries are made makes a new prefix; a complete one is reused as is.
# Sourced by a build script in strict mode, after it has set
#   root         the tree's top folder
#   deps_name    its name in messages and in the prefix's (windows-deps, web-deps)
#   deps_inputs  its own files that decide how the libraries are made (the script, a toolchain)
#   packages     the Debian packages it needs (apt-get installs those missing)
# It then calls pin_package for each binary package it takes at deps.txt's version, deps_prepare
# with the source packages it builds, unpack for each of them, and deps_finish at the end.
# Quiet; when a step fails it shows the end of that step's log. VORTIQ_DEPS_VERBOSE=1 tells
# each step as it starts.

deps_file="$root/packaging/deps.txt"
jobs=$(nproc)

say() { [ "${VORTIQ_DEPS_VERBOSE:-}" = 1 ] && echo "$deps_name: $*" >&2 || true; }
die() { echo "$deps_name: $*" >&2; exit 1; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the dpkg lock for a while; wait for it instead of failing.
apt=($sudo apt-get -o DPkg::Lock::Timeout=600 -qq)

cache="${VORTIQ_DEPS_CACHE:-$HOME/.cache/vortiq-arena}"
hash=$(cat "$deps_file" "${BASH_SOURCE[0]}" "${deps_inputs[@]}" | sha256sum | cut -c1-16)
prefix="$cache/$deps_name-$hash"
work="$prefix.work"
logs="$work/logs"
mkdir -p "$cache/sources"
apt_log="$cache/$deps_name-apt.log"

# Every step's output goes to a log; only a failure shows it.
step() {
  local name=$1 log=$2; shift 2
  say "$name"
  if ! "$@" >>"$log" 2>&1; then
    echo "$deps_name: $name failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

timed() {
  local name=$1 start=$SECONDS; shift
  "$@"
  echo "$name $((SECONDS - start))s" >>"$work/timings"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# --- a deb-src entry, mirroring the binary one ---------------------------------------------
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

# --- the versions ----------------------------------------------------------------------------
declare -A version=()
while read -r name ver _; do
  case "$name" in ''|'#'*) continue ;; esac
  version[$name]=$ver
done <"$deps_file"
dsc_of() { local v=${version[$1]}; echo "$cache/sources/$1_${v#*:}.dsc"; }

# A binary package a build takes as it is (a compiler, sources that a package installs), at
# the version deps.txt names: installed when another version or none is.
pin_package() {
  [ -n "${version[$1]:-}" ] || die "$deps_file has no line for $1"
  if [ "$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null)" != \
       "install ok installed ${version[$1]}" ]; then
    missing+=("$1=${version[$1]}")
  fi
}

done_already() {
  [ -f "$prefix/.complete" ] || return 1
  if [ ${#missing[@]} -gt 0 ]; then
    step "apt-get update" "$apt_log" "${apt[@]}" update
    step "installing ${missing[*]}" "$apt_log" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
  fi
  echo "$prefix"
}

# Installs what is missing and fetches the given source packages into the cache; prints the
# prefix and exits when it is complete already. Holds the prefix's lock from then on: two
# builds at once would write the same prefix, so the second waits and then finds it done.
deps_prepare() {
  local name w wanted=() need_update=""
  for name in "$@"; do
    [ -n "${version[$name]:-}" ] || die "$deps_file has no line for $name"
  done
  done_already && exit 0
  exec 9>"$prefix.lock"
  flock 9
  done_already && exit 0

  for name in "$@"; do
    [ -f "$(dsc_of "$name")" ] || wanted+=("$name=${version[$name]}")
  done
  if [ ${#wanted[@]} -gt 0 ] && ! has_deb_src; then
    local lines; lines=$(deb_src_lines)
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

  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$logs"
  : >"$work/timings"
  # Some builds resolve relative install folders against the current one: never the tree's.
  cd "$work"
}

# Unpacks a source package with Debian's patches applied, and puts its copyright in the
# prefix; echoes the folder.
unpack() {
  local dir="$work/src/$1"
  rm -rf "$dir"
  mkdir -p "$work/src"
  step "unpacking $1" "$logs/$1.log" dpkg-source -x "$(dsc_of "$1")" "$dir"
  mkdir -p "$prefix/share/licenses/$1"
  cp "$dir/debian/copyright" "$prefix/share/licenses/$1/copyright"
  echo "$dir"
}

# SDL2_mixer's own build writes a .pc only for a shared library; the game finds it through
# pkg-config, with libmodplug, the only codec library it is built with.
sdl2_mixer_pc() {
  local src=$1
  local v; v=$(sed -n 's/^set(\(MAJOR\|MINOR\|MICRO\)_VERSION \([0-9]*\))/\2/p' "$src/CMakeLists.txt" | paste -sd.)
  local sdl; sdl=$(sed -n 's/^set(SDL_REQUIRED_VERSION \([0-9.]*\))/\1/p' "$src/CMakeLists.txt")
  sed -e "s|@prefix@|$prefix|; s|@exec_prefix@|\${prefix}|; s|@libdir@|\${exec_prefix}/lib|" \
      -e "s|@includedir@|\${prefix}/include|; s|@VERSION@|$v|; s|@SDL_VERSION@|$sdl|" \
      -e "s|@PC_REQUIRES@|libmodplug|; s|@PC_LIBS@||" "$src/SDL2_mixer.pc.in" \
      >"$prefix/lib/pkgconfig/SDL2_mixer.pc"
}

# Seals the prefix: static .pc files, no programs or manuals, what it was made from, and the
# mark that it is complete; prints it.
deps_finish() {
  # Only static libraries live here, so what pkg-config keeps for --static is always wanted:
  # CMake's pkg_check_modules then links right without asking for it.
  local pc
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
  # a host-flavoured config script would only mislead.
  rm -rf "$prefix/share/man" "$prefix/share/doc" "$prefix/bin" "$prefix"/lib/*.la

  mkdir -p "$prefix/share/vortiq"
  cp "$deps_file" "$prefix/share/vortiq/deps.txt"
  cp "$work/timings" "$prefix/share/vortiq/timings.txt"
  cp -r "$logs" "$prefix/share/vortiq/logs"
  cd "$cache"
  rm -rf "$work"
  date -u +%FT%TZ >"$prefix/.complete"
  echo "$prefix"
}
