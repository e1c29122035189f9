#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need; nothing when all are present.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang clang-format pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qcoro-qt6-dev
    libsodium-dev libarchive-dev libbenchmark-dev libgl-dev
    fonts-inter fonts-noto-color-emoji fonts-material-design-icons-iconfont
    libxcb1-dev libxcb-xinput-dev
    xvfb xauth dbus-daemon dbus-x11
    openbox xdotool x11-utils x11-xserver-utils
    at-spi2-core
    appstream desktop-file-utils
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
