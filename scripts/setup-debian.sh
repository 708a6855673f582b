#!/usr/bin/env bash
# Installs what the game needs on Debian 12. Uses sudo when not root; does nothing when
# everything is already there.
#   setup-debian.sh        what building and playing need
#   setup-debian.sh test   that, plus what the tests and benchmarks need
#   setup-debian.sh windows  that, plus what the Windows build packs and runs its tests with
#                            (the cross compilers come with scripts/windows-deps.sh)
#   setup-debian.sh web      the test set, plus the browser the browser build's tests drive
#                            (emscripten comes with scripts/web-deps.sh)
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev libxext-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
  libjpeg-dev libfreetype-dev libpng-dev libwebp-dev fonts-dejavu-core
  librsvg2-bin dpkg-dev
)
if [ "${1:-}" = test ] || [ "${1:-}" = windows ] || [ "${1:-}" = web ]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils openbox imagemagick xfonts-base sox
    lintian appstream desktop-file-utils man-db groff-base
    clang-14 libclang-rt-14-dev
  )
fi
if [ "${1:-}" = windows ]; then
  packages+=(wine64 wine icoutils nsis zip unzip)
fi
if [ "${1:-}" = web ]; then
  packages+=(chromium-headless-shell nodejs)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the dpkg lock for a while; wait for it instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock[@]}" update -qq
$sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
