# Sourced: build_deb BUILD_DIR OUT_DIR builds the package of BUILD_DIR into OUT_DIR and sets
# deb to its path.
build_deb() {
  (cd "$1" && cpack -B "$2" >"$2/cpack.log" 2>&1) || { cat "$2/cpack.log"; return 1; }
  deb=$(ls "$2"/vortiq-arena_*.deb)
}
