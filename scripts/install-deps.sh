#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Installs only what is missing; runs 'apt-get update' at most once.
set -euo pipefail

packages=(
  cmake g++ make ninja-build lld pkg-config clang ccache
  qtbase5-dev qttools5-dev-tools libqt5svg5-dev libqt5opengl5-dev libqwt-qt5-dev
  libtiff-dev libtiff-tools libusb-1.0-0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-dejavu-core
  python3-numpy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
