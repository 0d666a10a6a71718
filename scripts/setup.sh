#!/usr/bin/env bash
# Installs, with apt-get, every Debian 12 package that the build, the tests and the fixtures
# need. Does nothing when they are all there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-pdf-dev qt6-image-formats-plugins libpoco-dev
    xvfb xauth fonts-ipafont-gothic
    imagemagick poppler-utils ghostscript xdotool qpdf libxcb1-dev zlib1g-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
