#!/usr/bin/env bash
# Installs what Quillmere needs to build, run and test on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-noto-cjk fonts-noto-color-emoji qt6-translations-l10n
  xvfb xauth dbus-daemon
  libxcb1-dev libxcb-keysyms1-dev
  libcanberra-dev sound-theme-freedesktop
  libical-dev
  liberfa-dev
  desktop-file-utils appstream dpkg-dev
  time
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
