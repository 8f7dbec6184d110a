#!/usr/bin/env bash
# Builds, for WebAssembly, the libraries the browser build links and Debian ships only for the
# desktop: SDL2, SDL2_ttf with FreeType, SDL2_image, SDL2_mixer, SQLite and SQLiteCpp. Each comes
# from Debian's own source package (apt-get source, through the source entry scripts/setup.sh
# adds) and is compiled with Debian's emscripten; nothing is fetched from anywhere else and the
# toolchain's own port system is never asked for a library.
#
# Usage: scripts/build-web-deps.sh [BUILD_DIR]   (default: build-web)
# The result lands in BUILD_DIR/deps/prefix and is kept: a library whose stamp is there is not
# built again. Delete BUILD_DIR/deps to start over.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(mkdir -p "${1:-$ROOT/build-web}" && cd "${1:-$ROOT/build-web}" && pwd)"
DEPS="$BUILD/deps"
SRC="$DEPS/src"
PREFIX="$DEPS/prefix"
JOBS="${JOBS:-4}"
mkdir -p "$SRC" "$PREFIX/lib" "$PREFIX/include"

# The emscripten tools are Python and node programs; Debian's node modules (acorn) live in
# /usr/share/nodejs, which a node from elsewhere does not search by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
command -v emcc >/dev/null || { echo "emcc not found: run scripts/setup.sh" >&2; exit 1; }

# Options every library is compiled with: optimised, no threads (a page served without
# cross-origin isolation has none); C++ with exceptions, as the game catches SQLiteCpp's.
WEB_CFLAGS="-O2"
WEB_CXXFLAGS="-O2 -fexceptions"
CMAKE_COMMON=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  -DCMAKE_C_FLAGS="$WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_CXXFLAGS" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# Unpacks Debian's source package $1 (with Debian's patches applied) into $SRC; prints its folder.
unpack() {
  local package="$1"
  local dir
  dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$SRC" && apt-get source --download-only "$package" >&2 &&
      dpkg-source --no-check -x --skip-debianization "$(ls "$package"_*.dsc | head -n1)" >&2)
    dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "The source package $package could not be unpacked" >&2; exit 1; }
  echo "$dir"
}

# cmake_library NAME PACKAGE [cmake options...]: configure, build and install one CMake project.
cmake_library() {
  local name="$1" package="$2"
  shift 2
  local stamp="$PREFIX/.$name.done"
  [ -f "$stamp" ] && return 0
  local dir
  dir="$(unpack "$package")"
  echo "== $name ($(basename "$dir"))"
  rm -rf "$DEPS/build-$name"
  emcmake cmake -S "$dir" -B "$DEPS/build-$name" "${CMAKE_COMMON[@]}" "$@" >"$DEPS/$name.log" 2>&1 ||
    { tail -n 30 "$DEPS/$name.log" >&2; exit 1; }
  cmake --build "$DEPS/build-$name" -j"$JOBS" >>"$DEPS/$name.log" 2>&1 || { tail -n 30 "$DEPS/$name.log" >&2; exit 1; }
  cmake --install "$DEPS/build-$name" >>"$DEPS/$name.log" 2>&1 || { tail -n 30 "$DEPS/$name.log" >&2; exit 1; }
  rm -rf "$DEPS/build-$name"
  touch "$stamp"
}

# SQLite: its source package is the full tree; the single-file amalgamation is generated on the
# host (it needs tclsh) and then compiled for the browser.
build_sqlite() {
  local stamp="$PREFIX/.sqlite3.done"
  [ -f "$stamp" ] && return 0
  local dir
  dir="$(unpack sqlite3)"
  echo "== sqlite3 ($(basename "$dir"))"
  local work="$DEPS/build-sqlite3"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$dir/configure" --disable-tcl >"$DEPS/sqlite3.log" 2>&1 &&
    make -j"$JOBS" sqlite3.c >>"$DEPS/sqlite3.log" 2>&1) || { tail -n 30 "$DEPS/sqlite3.log" >&2; exit 1; }
  emcc $WEB_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$work/sqlite3.c" -o "$work/sqlite3.o" >>"$DEPS/sqlite3.log" 2>&1 || { tail -n 30 "$DEPS/sqlite3.log" >&2; exit 1; }
  emar rcs "$PREFIX/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$dir/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null || cp "$work/sqlite3.h" "$PREFIX/include/"
  rm -rf "$work"
  touch "$stamp"
}

cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF -DSDL_STATIC_PIC=OFF
SDL2_CMAKE=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
cmake_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library sdl2_ttf libsdl2-ttf "${SDL2_CMAKE[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" \
  -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
cmake_library sdl2_image libsdl2-image "${SDL2_CMAKE[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# The game's sounds are made in code: the mixer needs no file codec.
cmake_library sdl2_mixer libsdl2-mixer "${SDL2_CMAKE[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
build_sqlite
cmake_library sqlitecpp sqlitecpp -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF \
  -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
  -DSQLITE_ENABLE_COLUMN_METADATA=ON -DSQLite3_INCLUDE_DIR="$PREFIX/include" \
  -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.a"
echo "Web libraries ready in $PREFIX"
