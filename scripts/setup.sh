#!/usr/bin/env bash
# Installs every Debian package Quillo needs to build, run and test.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libvorbis-dev libfluidsynth-dev timgm6mb-soundfont
  libfontconfig-dev fonts-dejavu-core
  libsqlite3-dev libsqlitecpp-dev sqlite3
  nlohmann-json3-dev libvalijson-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth python3
  emscripten chromium dpkg-dev tcl
)
# The web build compiles its libraries from Debian's own source packages: a source entry for the
# same mirror as the binary one.
SOURCES=/etc/apt/sources.list.d/debian.sources
SOURCE_ENTRY=/etc/apt/sources.list.d/quillo-debian-src.sources
need_update=0
if [ -f "$SOURCES" ] && [ ! -f "$SOURCE_ENTRY" ]; then
  sed -e 's/^Types: deb$/Types: deb-src/' "$SOURCES" | $SUDO tee "$SOURCE_ENTRY" >/dev/null
  need_update=1
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  $SUDO apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
