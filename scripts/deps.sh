#!/usr/bin/env bash
# Installs what the toolbox needs to build, run and test on Debian 12.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  libcurl4-openssl-dev sqlite3
  qtkeychain-qt6-dev libsecret-1-0
  libsqlite3-dev libbenchmark-dev
  libopencc-dev libicu-dev
  libtesseract-dev tesseract-ocr-chi-sim libxcb1-dev
  fonts-wqy-microhei
  xvfb xauth xdotool
  qt6-translations-l10n
  python3 python3-aiosmtpd openssl
  dbus-bin gnome-keyring
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
