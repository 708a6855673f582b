#!/usr/bin/env bash
# Runs a Windows test program under the emulator given first: wine_lf.sh wine64 prog.exe ...
# Its stdout comes out with LF line ends as on Linux (wine's C runtime writes CR LF), so the
# test listing names no test with a CR; the program's exit status is kept.
set -o pipefail
"$@" | tr -d '\r'
