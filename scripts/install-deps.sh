#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ mold pkgconf clang libclang-rt-14-dev dpkg-dev file
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev
  qt6-httpserver-dev qt6-networkauth-dev libqt6sql6-sqlite qt6-qpa-plugins qt6-svg-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models
  qcoro-qt6-dev libsecret-1-dev libsecret-1-0
  libpipewire-0.3-dev libwebrtc-audio-processing-dev libspeexdsp-dev
  libmpg123-dev libopusfile-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev libxcb-keysyms1-dev libxcb-shape0-dev libicu-dev
  libgl1-mesa-dri fonts-inter
  xvfb xauth x11-utils xdotool xcompmgr trayer dbus dbus-daemon gnome-keyring libsecret-tools
  pipewire pipewire-bin pipewire-pulse wireplumber pulseaudio-utils
  sox espeak-ng jq imagemagick
  at-spi2-core python3-pyatspi
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# dbus-x11 must never be installed: it autolaunches stray session buses.
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
