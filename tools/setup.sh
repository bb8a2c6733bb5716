#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test.
# Idempotent: when everything is present it only runs dpkg-query and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbullet-dev libopenal-dev
  libcurl4-openssl-dev libsqlite3-dev libstb-dev libglm-dev libpng-dev libjpeg-dev ca-certificates
  libfmt-dev libspdlog-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgles-dev libegl-mesa0 libgl1-mesa-dri
  xvfb xauth xdotool fonts-dejavu-core
  xdg-utils
  clang clang-tidy libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
