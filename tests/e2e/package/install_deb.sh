#!/usr/bin/env bash
# The .deb as a player gets it: installed with apt, started by a user who is not root from
# another folder, with their files in the XDG places under their home; started again with no
# home, when it writes nothing anywhere; then removed and purged, leaving nothing behind.
set -euo pipefail
build=$1
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit 77; }
# Other checkouts on this machine run this test too: one install at a time.
locks=/run/lock
[ -d $locks ] || locks=/tmp
exec 9>$locks/vortiq-arena-package-test.lock
flock -w 900 9 || { echo "another install test held the lock for 15 minutes"; exit 1; }
if dpkg-query -W -f='${Status}' vortiq-arena 2>/dev/null | grep -q "ok installed"; then
  echo "SKIP: vortiq-arena is installed on this machine; remove it to run this test"
  exit 77
fi

. "$(dirname "$0")/build_deb.sh"
work=$(mktemp -d)
chmod 755 "$work"
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
cleanup() {
  local status=$?
  [ -n "${game:-}" ] && kill -KILL "$game" 2>/dev/null
  dpkg-query -W vortiq-arena >/dev/null 2>&1 && "${apt[@]}" purge vortiq-arena >/dev/null 2>&1
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

build_deb "$build" "$work"
# Every path the package holds, and which of them the system had before.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' >"$work/paths"
while read -r p; do [ -e "$p" ] && echo "$p"; done <"$work/paths" >"$work/before"

"${apt[@]}" install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt could not install the package"; }
[ -x /usr/games/vortiq-arena ] || fail "no /usr/games/vortiq-arena"
[ "$(man -w vortiq-arena)" = /usr/share/man/man6/vortiq-arena.6.gz ] || fail "no manual page"
shipped=$(find /usr/share/games/vortiq-arena | sort)
# The installed game's folder holds what the package put there, as it put it.
untouched() {
  [ "$(find /usr/share/games/vortiq-arena | sort)" = "$shipped" ] && [ -z "$(dpkg -V vortiq-arena)" ]
}

# Runs the installed game as a user from another folder with the given environment, in the
# background; game := its pid (setpriv execs, so the pid is the game's own).
home=$work/home
mkdir -p "$home" "$work/elsewhere" "$work/root-home"
chown nobody:nogroup "$home" "$work/elsewhere"
start_as() {
  local user=$1
  shift
  (cd "$work/elsewhere" &&
   exec setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --reset-env -- \
     env -i PATH=/usr/games:/usr/bin:/bin SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
     "$@" vortiq-arena) &
  game=$!
}
# Waits for a condition (a command) for up to $1 seconds.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
running() { kill -0 "$game" 2>/dev/null; }
stop() {
  kill -TERM "$game"
  local status=0
  wait "$game" || status=$?
  game=
  [ $status -eq 0 ] || fail "the game ended with status $status after SIGTERM"
}

config=$home/.config/vortiq-arena
data=$home/.local/share/vortiq-arena
state=$home/.local/state/vortiq-arena
start_as nobody HOME="$home" XDG_RUNTIME_DIR="$home"
wait_for 120 grep -q "Begin program loop..." "$state/log.txt" 2>/dev/null ||
  { cat "$state/log.txt" 2>/dev/null; fail "the game did not start"; }
stop
grep -q "Begin trace config file: $config/default.cfg" "$state/log.txt" ||
  fail "settings not read from $config"
grep -q "^genAutochange 1" "$config/default.cfg" || fail "options not stored at exit"
[ "$(tr -cd '\n' <"$data/top10.dat" | wc -c)" -eq 6 ] || fail "no top-10 tables in $data"
[ -z "$(find "$home" "$work/elsewhere" ! -user nobody)" ] || fail "files not the player's"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files left in the working folder"

# No usable home: nothing is written, not even into a folder shared with other users.
tmp_before=$(ls -A /tmp/.local 2>/dev/null || true)
start_as nobody XDG_RUNTIME_DIR="$home"
# The GL driver is loaded once SDL is up, and with it its handler of SIGTERM.
wait_for 120 grep -qE 'dri|gallium|EGL_mesa' "/proc/$game/maps" ||
  fail "the game did not start without a home"
sleep 1
stop
untouched || fail "files written beside the game"
[ "$(ls -A /tmp/.local 2>/dev/null || true)" = "$tmp_before" ] || fail "files written into /tmp"

# Root can write into the install, yet keeps its files in its own folders too: an update
# would overwrite files kept beside the game, and a purge would leave them behind.
start_as root HOME="$work/root-home" XDG_RUNTIME_DIR="$work/root-home"
wait_for 120 grep -q "Begin program loop..." "$work/root-home/.local/state/vortiq-arena/log.txt" \
  2>/dev/null || fail "the game did not start as root"
stop
[ -s "$work/root-home/.config/vortiq-arena/default.cfg" ] || fail "root's settings not saved"
untouched || fail "root wrote beside the game"

# Removed, then purged: every path the package brought is gone again.
"${apt[@]}" remove vortiq-arena >>"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "remove"; }
[ ! -e /usr/games/vortiq-arena ] || fail "the game is still there after remove"
# With no configuration files left, apt no longer knows the package; dpkg purges it all the same.
dpkg --purge vortiq-arena >>"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "purge"; }
if dpkg-query -W -f='${Status}' vortiq-arena 2>/dev/null | grep -qv "not-installed"; then
  fail "dpkg still knows the package: $(dpkg-query -W -f='${Status}' vortiq-arena)"
fi
ls /var/lib/dpkg/info/vortiq-arena.* >/dev/null 2>&1 && fail "dpkg's records are left"
while read -r p; do
  [ -e "$p" ] && ! grep -qxF "$p" "$work/before" && echo "left behind: $p"
done <"$work/paths" >"$work/left"
[ ! -s "$work/left" ] || { cat "$work/left"; fail "files left after purge"; }
echo "install, play, remove, purge: clean"
