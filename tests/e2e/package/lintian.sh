#!/usr/bin/env bash
# lintian on the built .deb says exactly what lintian.expected says (tags kept quiet by the
# package's own overrides, each with its reason, do not show).
set -euo pipefail
build=$1 expected=$2
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
. "$(dirname "$0")/build_deb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_deb "$build" "$work"
lintian "$deb" >"$work/lintian.out" 2>"$work/lintian.err" || true
if ! diff -u "$expected" "$work/lintian.out"; then
  echo "lintian says something new about $(basename "$deb") (above); its errors:"
  cat "$work/lintian.err"
  exit 1
fi
echo "lintian: as expected"
