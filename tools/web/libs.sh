#!/usr/bin/env bash
# Builds the C libraries the browser build links, from Debian's own source
# packages, with emscripten (its ports download and cannot here). Each one is
# kept under build/web-libs/NAME-VERSION, so a later build reuses it until
# Debian's version changes. Header-only libraries (fmt, spdlog, nlohmann-json,
# glm, stb) are Debian's installed headers, linked into one include folder.
#   tools/web/libs.sh          builds what is missing; prints the prefix folder
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$(pwd)"
LIBS="$ROOT/build/web-libs"
JOBS="${JOBS:-4}"
mkdir -p "$LIBS/src" "$LIBS/em-cache"
export EM_CACHE="$LIBS/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs EMCC_CORES="$JOBS"

# Source package -> its version in Debian (the key of the cached build).
# The newest one listed (security updates come after the release's); ':' is
# left out of folder names.
srcversion() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1 | tr ':' '_'; }

ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return; fi
  echo "web-libs: adding Debian's source lists (deb-src) for apt-get source" >&2
  local SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/parking-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/parking-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -q >&2
}

# Unpacks source package $1 (once) and prints its folder.
source_of() {
  local pkg="$1" ver dir
  ver="$(srcversion "$pkg")"
  dir="$LIBS/src/$pkg-$ver"
  if [ ! -d "$dir" ]; then
    local tmp="$LIBS/src/tmp-$pkg"
    rm -rf "$tmp" && mkdir -p "$tmp"
    (cd "$tmp" && apt-get source -q --download-only "$pkg" >&2 && dpkg-source --no-check -x ./*.dsc unpacked >&2)
    mv "$tmp/unpacked" "$dir"
    rm -rf "$tmp"
  fi
  echo "$dir"
}

# cmake_lib NAME PKG [cmake options]: configures, builds and installs into the prefix.
cmake_lib() {
  local name="$1" pkg="$2"
  shift 2
  local ver stamp src
  ver="$(srcversion "$pkg")"
  stamp="$LIBS/prefix/.built-$name-$ver"
  [ -f "$stamp" ] && return
  src="$(source_of "$pkg")"
  local bdir="$LIBS/build-$name-$ver"
  echo "web-libs: building $name $ver (emscripten)" >&2
  local t0=$SECONDS
  rm -rf "$bdir"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$LIBS/prefix" \
    -DCMAKE_PREFIX_PATH="$LIBS/prefix" -DCMAKE_FIND_ROOT_PATH="$LIBS/prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_C_COMPILER_LAUNCHER="$ROOT/tools/web/emfast.sh" -DCMAKE_CXX_COMPILER_LAUNCHER="$ROOT/tools/web/emfast.sh" \
    "$@" >"$bdir.log" 2>&1 ||
    { tail -30 "$bdir.log" >&2; return 1; }
  cmake --build "$bdir" -j "$JOBS" >>"$bdir.log" 2>&1 && cmake --install "$bdir" >>"$bdir.log" 2>&1 ||
    { tail -30 "$bdir.log" >&2; return 1; }
  echo "web-libs: $name took $((SECONDS - t0)) s" >&2
  touch "$stamp"
}

# zlib: Debian's tarball leaves out the Windows files its CMake list names; its own configure builds it.
zlib_lib() {
  local ver stamp src
  ver="$(srcversion zlib)"
  stamp="$LIBS/prefix/.built-zlib-$ver"
  [ -f "$stamp" ] && return
  src="$(source_of zlib)"
  echo "web-libs: building zlib $ver (emscripten)" >&2
  local t0=$SECONDS bdir="$LIBS/build-zlib-$ver"
  rm -rf "$bdir" && cp -r "$src" "$bdir"
  (cd "$bdir" && emconfigure ./configure --static --prefix="$LIBS/prefix" >"$bdir.log" 2>&1 &&
    emmake make -j "$JOBS" libz.a >>"$bdir.log" 2>&1 && emmake make install >>"$bdir.log" 2>&1) ||
    { tail -30 "$bdir.log" >&2; return 1; }
  echo "web-libs: zlib took $((SECONDS - t0)) s" >&2
  touch "$stamp"
}

# SDL2: its emscripten configuration is a fixed header (SDL_config_emscripten.h),
# so the sources compile straight away; CMake's hundreds of checks, each an
# emcc run, took most of ten minutes for nothing.
sdl2_lib() {
  local ver stamp src
  ver="$(srcversion libsdl2)"
  stamp="$LIBS/prefix/.built-sdl2-$ver"
  [ -f "$stamp" ] && return
  src="$(source_of libsdl2)"
  echo "web-libs: building sdl2 $ver (emscripten)" >&2
  local t0=$SECONDS bdir="$LIBS/build-sdl2-$ver"
  rm -rf "$bdir" && mkdir -p "$bdir"
  local dirs="atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render sensor stdlib
    thread timer video video/yuv2rgb render/software render/opengles2 audio/emscripten audio/disk audio/dummy
    video/emscripten video/dummy joystick/emscripten joystick/virtual power/emscripten filesystem/emscripten
    timer/unix haptic/dummy loadso/dlopen locale/emscripten misc/emscripten sensor/dummy thread/generic"
  (cd "$src/src" && ls ./*.c && for d in $dirs; do ls "$d"/*.c; done) 2>/dev/null >"$bdir/sources"
  (cd "$src/src" && sed 's|^\./||' "$bdir/sources" | xargs -P "$JOBS" -I{} sh -c \
    'mkdir -p "$(dirname "$0/{}")" && clang-14 $PARKING_EMFLAGS -O2 -w -c "{}" -I../include -o "$0/{}.o"' "$bdir/obj") >"$bdir.log" 2>&1 ||
    { tail -30 "$bdir.log" >&2; return 1; }
  mkdir -p "$LIBS/prefix/lib" "$LIBS/prefix/include/SDL2"
  rm -f "$LIBS/prefix/lib/libSDL2.a"
  find "$bdir/obj" -name '*.o' -print0 | xargs -0 emar rcs "$LIBS/prefix/lib/libSDL2.a"
  cp "$src"/include/*.h "$LIBS/prefix/include/SDL2/"
  echo "web-libs: sdl2 took $((SECONDS - t0)) s" >&2
  touch "$stamp"
}

# SDL2_ttf: one source file on FreeType.
sdl2ttf_lib() {
  local ver stamp src
  ver="$(srcversion libsdl2-ttf)"
  stamp="$LIBS/prefix/.built-sdl2ttf-$ver"
  [ -f "$stamp" ] && return
  src="$(source_of libsdl2-ttf)"
  echo "web-libs: building sdl2_ttf $ver (emscripten)" >&2
  local bdir="$LIBS/build-sdl2ttf-$ver"
  rm -rf "$bdir" && mkdir -p "$bdir"
  clang-14 $PARKING_EMFLAGS -O2 -w -c "$src/SDL_ttf.c" -I"$LIBS/prefix/include/SDL2" -I"$LIBS/prefix/include/freetype2" \
    -o "$bdir/SDL_ttf.o" >"$bdir.log" 2>&1 || { tail -30 "$bdir.log" >&2; return 1; }
  rm -f "$LIBS/prefix/lib/libSDL2_ttf.a"
  emar rcs "$LIBS/prefix/lib/libSDL2_ttf.a" "$bdir/SDL_ttf.o"
  cp "$src/SDL_ttf.h" "$LIBS/prefix/include/SDL2/"
  touch "$stamp"
}

sqlite_lib() {
  local ver stamp src
  ver="$(srcversion sqlite3)"
  stamp="$LIBS/prefix/.built-sqlite-$ver"
  [ -f "$stamp" ] && return
  src="$(source_of sqlite3)"
  echo "web-libs: building sqlite $ver (amalgamation with tclsh, then emcc)" >&2
  local t0=$SECONDS bdir="$LIBS/build-sqlite-$ver"
  rm -rf "$bdir" && mkdir -p "$bdir"
  (cd "$bdir" && "$src/configure" --disable-tcl >"$bdir.log" 2>&1 && make -j "$JOBS" sqlite3.c >>"$bdir.log" 2>&1) ||
    { tail -30 "$bdir.log" >&2; return 1; }
  # One connection per file in a page: the WAL index lives in the heap
  # (exclusive locking), since there is no shared memory to map.
  clang-14 $PARKING_EMFLAGS -O2 -c "$bdir/sqlite3.c" -o "$bdir/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_DEPRECATED >>"$bdir.log" 2>&1 || { tail -30 "$bdir.log" >&2; return 1; }
  mkdir -p "$LIBS/prefix/lib" "$LIBS/prefix/include"
  emar rcs "$LIBS/prefix/lib/libsqlite3.a" "$bdir/sqlite3.o"
  cp "$bdir/sqlite3.h" "$bdir/sqlite3ext.h" "$LIBS/prefix/include/"
  echo "web-libs: sqlite took $((SECONDS - t0)) s" >&2
  touch "$stamp"
}

headers() {
  local inc="$LIBS/prefix/include"
  mkdir -p "$inc"
  for h in fmt spdlog nlohmann glm stb; do
    [ -e "$inc/$h" ] || ln -s "/usr/include/$h" "$inc/$h"
  done
}

ensure_deb_src
# The C libraries are built without exceptions, as emcc does by default.
PARKING_EMFLAGS="$(emcc --cflags)"
export PARKING_EMFLAGS
zlib_lib
cmake_lib png libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
  -DZLIB_INCLUDE_DIR="$LIBS/prefix/include" -DZLIB_LIBRARY="$LIBS/prefix/lib/libz.a" -DM_LIBRARY=
# Sizes of wasm32, given: CMake learns them by running a test program.
cmake_lib jpeg libjpeg-turbo -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# FreeType reads gzip-packed fonts through our zlib (its own copy would clash with it at link).
cmake_lib freetype freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$LIBS/prefix/include" -DZLIB_LIBRARY="$LIBS/prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib bullet bullet -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
  -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DBUILD_SOFTBODY=OFF
sdl2_lib
sdl2ttf_lib
sqlite_lib
headers
echo "$LIBS/prefix"
