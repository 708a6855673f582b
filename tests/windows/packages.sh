#!/usr/bin/env bash
# What a Windows player downloads, tried under wine on an Xvfb of its own:
#   tests/windows/packages.sh BUILD-DIR     (after scripts/build-windows.sh, e.g. build-windows)
# - the zip unpacks to one folder with the game, its data, README.txt (CRLF) and licences/; the
#   game started there shows its main menu and keeps its files beside itself;
# - the installer, silent, for the current user and then for all users: files, Start-menu
#   shortcut and uninstall key in their places; each installed game keeps the player's files
#   in %APPDATA% and %LOCALAPPDATA%, never in its own folder;
# - each silent uninstall, run as the key's QuietUninstallString says, removes its own install
#   (and only that) and leaves the player's files alone.
# Stops at the first failure with what failed. Needs wine, Xvfb, x11-utils, imagemagick, unzip.
set -euo pipefail

say() { echo "packages.sh: $*"; }
fail() { echo "packages.sh: FAIL: $*" >&2; exit 1; }

[ $# -eq 1 ] || { echo "usage: $0 BUILD-DIR" >&2; exit 2; }
build=$(cd "$1" && pwd) || fail "no build folder $1"
src=$(cd "$(dirname "$0")/../.." && pwd)
for tool in wine wineserver Xvfb xwininfo import convert unzip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (wine, xvfb, x11-utils, imagemagick, unzip)"
done

shopt -s nullglob
zips=("$build"/vortiq-arena-*-windows-x64.zip)
setups=("$build"/vortiq-arena-*-setup.exe)
shopt -u nullglob
[ ${#zips[@]} -eq 1 ] || fail "want one vortiq-arena-*-windows-x64.zip in $build, found ${#zips[@]}"
[ ${#setups[@]} -eq 1 ] || fail "want one vortiq-arena-*-setup.exe in $build, found ${#setups[@]}"
zip=${zips[0]}
setup=${setups[0]}
version=${zip##*/vortiq-arena-}
version=${version%-windows-x64.zip}
[ "$setup" = "$build/vortiq-arena-$version-setup.exe" ] || fail "the installer's version is not the zip's ($version)"
top=vortiq-arena-$version-windows-x64

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vortiq-packages.XXXXXX")
export WINEPREFIX=$tmp/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy
xvfb_pid=""
game_pid=""
cleanup() {
  set +e
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; fi
  if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# --- an X display of its own ---------------------------------------------------------------
for n in $(seq 90 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && xwininfo -display ":$n" -root >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && xwininfo -display ":$n" -root >/dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""  # taken meanwhile
done
[ -n "$xvfb_pid" ] || fail "no free X display for Xvfb in :90 to :199"

say "making a wine prefix in $WINEPREFIX"
wine wineboot -i >"$tmp/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -5 "$tmp/wineboot.log")"
wineserver -w
user=$(id -un)
roaming_files="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Vortiq Arena"
local_files="$WINEPREFIX/drive_c/users/$user/AppData/Local/Vortiq Arena"
[ -d "$WINEPREFIX/drive_c/users/$user/AppData/Roaming" ] || fail "wine made no AppData for $user"

unix_path() {  # C:\a\b -> the prefix's drive_c/a/b
  local p=${1#[Cc]:\\}
  echo "$WINEPREFIX/drive_c/${p//\\//}"
}

# The main menu, as the game's own screen tests know it at its 640 x 480 client size: the title
# MAIN MENU in bright text from x 258 to 379, and the TUTORIAL row's text.
main_menu_shown() {
  local shot=$tmp/shot.png box x w row
  import -window "$1" "$shot" 2>/dev/null || return 1
  box=$(convert "$shot" -crop 280x18+240+126 +repage -colorspace Gray -threshold 80% \
          -format %@ info: 2>/dev/null) || return 1
  [[ $box =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+[0-9]+$ ]] || return 1
  w=${BASH_REMATCH[1]} x=${BASH_REMATCH[2]}
  (( 240 + x >= 256 && 240 + x <= 260 && 240 + x + w - 1 >= 377 && 240 + x + w - 1 <= 381 )) || return 1
  row=$(convert "$shot" -crop 90x14+278+226 +repage -colorspace Gray -threshold 35% \
          -format '%[fx:mean>=0.1]' info: 2>/dev/null) || return 1
  [ "$row" = 1 ]
}

# The game's process of this wine prefix, found by its environment: a shortcut starts it apart
# from the command that opened the shortcut.
game_process() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
        tr '\0' ' ' <"$p/cmdline" | grep -qiE '(^|[\\/])vortiq-arena\.exe '; } 2>/dev/null &&
      echo "${p#/proc/}" && return 0
  done
  return 1
}

# Starts the game (the rest of the arguments: a wine command), waits for its main menu on the
# screen and its log LOG, and closes its window as a player does; the game's files are written
# at that close.
play_once() {
  local log=$1 id="" shown="" launcher
  shift
  local what=${*: -1}
  rm -f "$log"
  (cd "$tmp" && exec wine "$@" >"$tmp/game.out" 2>&1) &
  launcher=$!
  for _ in $(seq 120); do
    [ -n "$game_pid" ] || game_pid=$(game_process) || game_pid=""
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
      fail "the game from $what ended at its start: $(tail -5 "$log" 2>/dev/null)"
    fi
    if [ -z "$id" ] && xwininfo -name "Vortiq Arena" 2>/dev/null | grep -q "IsViewable"; then
      id=$(xwininfo -name "Vortiq Arena" | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    fi
    if [ -n "$id" ] && grep -qs "Begin program loop" "$log" && main_menu_shown "$id"; then
      shown=1
      break
    fi
    sleep 0.5
  done
  [ -n "$game_pid" ] || fail "no game process from $what within 60 s: $(tail -3 "$tmp/game.out")"
  [ -n "$shown" ] || fail "no main menu of the game from $what within 60 s (window ${id:-none}; log $log: $(grep -c . "$log" 2>/dev/null || echo none) lines)"
  wine taskkill /im vortiq-arena.exe >/dev/null 2>&1 || fail "taskkill found no game to close"
  for _ in $(seq 60); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.5
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game from $what did not end within 30 s of its window's close"
  game_pid=""
  # Started directly, the launcher is the game itself and this is its exit status.
  wait "$launcher" || fail "the game from $what ended with status $?"
  grep -q "Begin save settings strings" "$log" || fail "the game's log $log tells no saving of the settings"
}

# Settings written at a close hold the window's place; the shipped ones do not.
expect_settings_written() {
  [ -f "$1" ] || fail "no settings at $1"
  grep -q "genLastWindowWidth 640" "$1" || fail "the settings $1 were not rewritten at exit"
}

# The installer's and the zip's files are the same, besides the installer's own two.
expect_install_of_zip() {
  local dir=$1
  [ -f "$dir/installed.txt" ] || fail "no installed.txt in $dir"
  [ -f "$dir/Uninstall.exe" ] || fail "no Uninstall.exe in $dir"
  diff -r -x installed.txt -x Uninstall.exe "$tmp/ref/$top" "$dir" >"$tmp/diff.txt" ||
    fail "the install in $dir differs from the zip: $(head -5 "$tmp/diff.txt")"
}

reg_value() {  # KEY NAME -> the value's data
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

expect_key() {
  local key=$1 dir=$2 size kb
  wine reg query "$key" >/dev/null 2>&1 || fail "no uninstall key $key"
  [ "$(reg_value "$key" DisplayName)" = "Vortiq Arena" ] || fail "$key: DisplayName"
  [ "$(reg_value "$key" DisplayVersion)" = "$version" ] || fail "$key: DisplayVersion"
  [ "$(reg_value "$key" Publisher)" = "Corvane" ] || fail "$key: Publisher"
  [ "$(reg_value "$key" DisplayIcon)" = "$3\\vortiq-arena.exe,0" ] || fail "$key: DisplayIcon"
  [ "$(reg_value "$key" InstallLocation)" = "$3" ] || fail "$key: InstallLocation is $(reg_value "$key" InstallLocation), not $3"
  [ "$(reg_value "$key" UninstallString)" = "\"$3\\Uninstall.exe\"" ] || fail "$key: UninstallString"
  [ "$(reg_value "$key" QuietUninstallString)" = "\"$3\\Uninstall.exe\" /S" ] || fail "$key: QuietUninstallString"
  [ "$(reg_value "$key" NoModify)" = 0x1 ] || fail "$key: NoModify"
  [ "$(reg_value "$key" NoRepair)" = 0x1 ] || fail "$key: NoRepair"
  size=$(reg_value "$key" EstimatedSize)
  [[ $size =~ ^0x[0-9a-f]+$ ]] || fail "$key: EstimatedSize is '$size'"
  kb=$(du -sk --apparent-size "$dir" | cut -f1)
  (( size * 10 >= kb * 8 && size * 10 <= kb * 12 )) || fail "$key: EstimatedSize $((size)) KiB, the folder holds $kb KiB"
}

# Runs a key's QuietUninstallString as Windows does; the uninstaller copies itself away and
# returns at once, so its work is waited for.
uninstall_by() {
  local key=$1 dir=$2 quiet exe
  quiet=$(reg_value "$key" QuietUninstallString)
  exe=${quiet#\"}
  exe=${exe%%\"*}
  [ "${quiet#\""$exe"\" }" = /S ] || fail "$key: QuietUninstallString '$quiet' is not the uninstaller with /S"
  wine "$(unix_path "$exe")" /S || fail "the uninstaller $exe failed"
  for _ in $(seq 120); do
    [ -e "$dir" ] || break
    sleep 0.5
  done
  [ -e "$dir" ] && fail "$dir is still there 60 s after its uninstaller: $(ls -A "$dir")"
  wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall key $key is still there"
  return 0
}

expect_player_files() {  # the player's files in their folders, written by the install at $1
  expect_settings_written "$roaming_files/default.cfg"
  [ -f "$roaming_files/top10.dat" ] || fail "no high scores at $roaming_files/top10.dat"
  grep -q "Trace music directory: $1/data/music/" "$local_files/log.txt" ||
    fail "$local_files/log.txt is not the log of the game in $1"
}

# --- the zip --------------------------------------------------------------------------------
say "the zip: $(basename "$zip")"
unzip -q "$zip" -d "$tmp/ref" || fail "unzip failed"
[ "$(ls -A "$tmp/ref")" = "$top" ] || fail "the zip holds $(ls -A "$tmp/ref" | tr '\n' ' '), not one folder $top"
ref=$tmp/ref/$top
[ "$(ls -A "$ref" | sort | tr '\n' ' ')" = "README.txt data licences vortiq-arena.exe " ] ||
  fail "the zip's folder holds $(ls -A "$ref" | tr '\n' ' ')"
lines=$(wc -l <"$ref/README.txt")
if [ "$lines" -le 20 ] || [ "$(grep -c $'\r$' "$ref/README.txt")" -ne "$lines" ]; then
  fail "README.txt is not a text of CRLF lines"
fi
grep -q "vortiq-arena.exe \[PICTURE-FOLDER\]" "$ref/README.txt" || fail "README.txt has no command line"
grep -q '%APPDATA%\\Vortiq Arena' "$ref/README.txt" || fail "README.txt does not tell where files live"
for l in vortiq-arena libsdl2 libsdl2-mixer libmodplug libjpeg-turbo libpng1.6 libwebp zlib mingw-w64-common; do
  [ -s "$ref/licences/$l.txt" ] || fail "no licences/$l.txt"
done
cmp -s "$ref/data/default.cfg" "$src/data/default.cfg" || fail "data/default.cfg is not the one of the sources"
for f in texs.cfg fonts.cfg sounds.cfg fonts/lucida.fnt; do
  [ -s "$ref/data/$f" ] || fail "no data/$f in the zip"
done
[ -z "$(cd "$ref/data" && find . -name '*.tmp' -o -path './user/*')" ] ||
  fail "the zip holds a player's or a temporary file: $(cd "$ref/data" && find . -name '*.tmp' -o -path './user/*')"
[ ! -e "$ref/installed.txt" ] || fail "the zip holds installed.txt: its game would not keep files beside itself"

mkdir "$tmp/play"
cp -r "$ref" "$tmp/play/"
play=$tmp/play/$top
play_once "$play/log.txt" "$play/vortiq-arena.exe"
expect_settings_written "$play/data/default.cfg"
[ -f "$play/data/user/top10.dat" ] || fail "the unpacked game kept no high scores beside itself"
if [ -e "$roaming_files" ] || [ -e "$local_files" ]; then
  fail "the unpacked game wrote into the player's folders"
fi
say "the unpacked game showed its main menu and kept its files beside itself"

# --- the installer, for the current user ----------------------------------------------------
say "the installer: $(basename "$setup")"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VortiqArena'
all_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VortiqArena'
wine "$setup" /S /CurrentUser || fail "the installer failed with /S /CurrentUser"
user_win="C:\\users\\$user\\AppData\\Local\\Programs\\Vortiq Arena"
user_dir=$(unix_path "$user_win")
user_lnk="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vortiq Arena.lnk"
[ -d "$user_dir" ] || fail "nothing installed in $user_win"
expect_install_of_zip "$user_dir"
[ -f "$user_lnk" ] || fail "no Start-menu shortcut $user_lnk"
grep -aq "vortiq-arena.exe" "$user_lnk" || fail "the shortcut $user_lnk does not start the game"
expect_key "$user_key" "$user_dir" "$user_win"
wine reg query "$all_key" >/dev/null 2>&1 && fail "a current user's install wrote $all_key"
# Started from its Start-menu shortcut, as a player does.
play_once "$local_files/log.txt" start /wait /unix "$user_lnk"
expect_player_files "${user_win//\\//}"
expect_install_of_zip "$user_dir"  # nothing of the player's in the game's folder
say "installed for the current user: files, shortcut, key; the player's files in AppData"

# --- the installer, for all users, beside the other ------------------------------------------
wine "$setup" /S /AllUsers || fail "the installer failed with /S /AllUsers"
all_win='C:\Program Files\Vortiq Arena'
all_dir=$(unix_path "$all_win")
all_lnk="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vortiq Arena.lnk"
[ -d "$all_dir" ] || fail "nothing installed in $all_win"
expect_install_of_zip "$all_dir"
[ -f "$all_lnk" ] || fail "no Start-menu shortcut for all users $all_lnk"
expect_key "$all_key" "$all_dir" "$all_win"
expect_key "$user_key" "$user_dir" "$user_win"
play_once "$local_files/log.txt" start /wait /unix "$all_lnk"
expect_player_files "${all_win//\\//}"
expect_install_of_zip "$all_dir"
say "installed for all users: files, shortcut, key; the player's files in AppData"

# --- the uninstallers -------------------------------------------------------------------------
uninstall_by "$all_key" "$all_dir"
[ -e "$all_lnk" ] && fail "the all-users shortcut is still there after its uninstall"
expect_install_of_zip "$user_dir"
[ -f "$user_lnk" ] || fail "the all-users uninstall took the current user's shortcut"
expect_key "$user_key" "$user_dir" "$user_win"
say "uninstalled for all users; the current user's install is whole"

uninstall_by "$user_key" "$user_dir"
[ -e "$user_lnk" ] && fail "the current user's shortcut is still there after its uninstall"
expect_player_files "${all_win//\\//}"
say "uninstalled for the current user; the player's files stayed"
say "all passed"
