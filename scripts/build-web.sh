#!/usr/bin/env bash
# Builds Quillo for the browser: the web libraries (scripts/build-web-deps.sh, kept between runs),
# the desktop build's designer tool for the template database and the icons, then the page with
# emscripten into WEB_BUILD_DIR/site (quillo.html, .js, .wasm, .data, manifest, service worker).
#
# Usage: scripts/build-web.sh [WEB_BUILD_DIR] [DESKTOP_BUILD_DIR]   (default: build-web, build)
# Serve it: python3 -m http.server -d build-web/site -b 127.0.0.1 8000  (then open http://127.0.0.1:8000/)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WEB="${1:-$ROOT/build-web}"
DESKTOP="${2:-$ROOT/build}"
JOBS="${JOBS:-4}"
export JOBS
# The page's compiler and its libraries take their own flags (CI's -Werror is for the desktop build).
unset CFLAGS CXXFLAGS
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"  # Debian's node modules for emcc

"$ROOT/scripts/build-web-deps.sh" "$WEB"
if [ ! -f "$DESKTOP/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$DESKTOP" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$DESKTOP" -j"$JOBS" --target game_data
emcmake cmake -S "$ROOT" -B "$WEB" -DCMAKE_BUILD_TYPE=Release \
  -DQUILLO_GAME_DATA="$DESKTOP/data/GameData" -DQUILLO_WEB_ICONS="$DESKTOP/data/icons" >/dev/null
cmake --build "$WEB" -j"$JOBS"
echo "The page is in $WEB/site"
