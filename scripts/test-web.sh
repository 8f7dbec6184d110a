#!/usr/bin/env bash
# The browser test (run by ctest): plays the browser build in headless Chromium with
# tests/web/play.mjs. Skipped (exit 77) when emscripten or Chromium is missing, and, outside CI,
# when the browser build was never configured; in CI a missing browser build is built first.
#
# Usage: scripts/test-web.sh WEB_BUILD_DIR DESKTOP_BUILD_DIR OUT_DIR
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WEB="$1"
DESKTOP="$2"
OUT="$3"
SKIP=77
command -v emcc >/dev/null || { echo "SKIPPED: emscripten is not installed (scripts/setup.sh installs it)"; exit $SKIP; }
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || { echo "SKIPPED: chromium is not installed (scripts/setup.sh installs it)"; exit $SKIP; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "SKIPPED: node and npm are missing"; exit $SKIP; }
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

if [ -f "$WEB/CMakeCache.txt" ]; then
  cmake --build "$WEB" -j"${JOBS:-4}" >"$OUT.build.log" 2>&1 || { tail -n 40 "$OUT.build.log"; exit 1; }
elif [ -n "${CI:-}" ]; then
  "$ROOT/scripts/build-web.sh" "$WEB" "$DESKTOP"
else
  echo "SKIPPED: no browser build in $WEB (scripts/build-web.sh makes one)"
  exit $SKIP
fi

# puppeteer-core, as locked in tests/web, installed beside the test script in OUT.
mkdir -p "$OUT"
cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$ROOT/tests/web/play.mjs" "$OUT/"
if ! cmp -s "$ROOT/tests/web/package-lock.json" "$OUT/node_modules/.package-lock.json.copy" 2>/dev/null; then
  (cd "$OUT" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$ROOT/tests/web/package-lock.json" "$OUT/node_modules/.package-lock.json.copy"
fi
node "$OUT/play.mjs" "$WEB/site" "$OUT"
