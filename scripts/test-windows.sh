#!/usr/bin/env bash
# Cross-builds the game and its unit and GL tests for Windows (build-windows/, or
# $WINDOWS_BUILD_DIR) and runs them under wine64 through ctest, on an Xvfb of its own: wine's
# GL draws through X. The wine prefix is made once, in <build>/wine-prefix; its wineserver is
# kept running for the whole run, so each test program starts in a tenth of a second.
#   test-windows.sh [ctest arguments]      e.g. -L gl, -R Resume
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh windows  # wine, Xvfb, xdotool
. scripts/windows-deps.sh
# A native build for the baked data when there is none, then the cross build.
VORTIQ_WINDOWS_TESTS=ON scripts/build-windows.sh --no-pack

out=${WINDOWS_BUILD_DIR:-build-windows}
export WINEPREFIX="$(pwd)/$out/wine-prefix" WINEARCH=win64 WINEDEBUG=-all
# Neither .NET nor a web engine is needed: without these the first start of a prefix would
# ask, in a window, to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The GL tests draw with SDL's windows driver: an offscreen one asked for here has no GL there.
unset SDL_VIDEODRIVER

xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# An X server on a free display. -noreset: the pointer stays where it is put when the last
# program lets go of the server.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" \
  </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "test-windows: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "test-windows: Xvfb named no display" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"
rm -f "$display_file"
# The pointer in a corner, where no test's window lies: a window that comes up under it hears
# of a mouse, which the keyboard tests must not.
xdotool mousemove 1279 1023

# wine's own processes outlive the program that starts them: started here, they hold no pipe
# of ctest's, which would wait for them to let go. Any left by a run that died go first: they
# draw on its display.
wineserver -k 2>/dev/null || true
if [ ! -f "$WINEPREFIX/.vortiq-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.vortiq-ready"
fi
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1

status=0
ctest --test-dir "$out" -j"$(nproc)" --output-on-failure --timeout 600 "$@" || status=$?
exit "$status"
