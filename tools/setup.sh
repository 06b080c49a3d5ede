#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the end-to-end run need, only when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libbenchmark-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev libfontconfig-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xdotool x11-utils imagemagick poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
