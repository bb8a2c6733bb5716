#!/usr/bin/env bash
# Builds the browser version into build/web/: index.html and the page's
# files, parking.js, parking.wasm, parking.data (assets and font), the
# manifest, icons and a service worker that keeps them all for offline play.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$(pwd)"
JOBS="${JOBS:-4}"
./tools/web/setup.sh "$@"
PREFIX="$(JOBS="$JOBS" ./tools/web/libs.sh)"
export EM_CACHE="$ROOT/build/web-libs/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs EMCC_CORES="$JOBS"
# Compiles go straight to emscripten's clang (tools/web/emfast.sh), with exceptions.
PARKING_EMFLAGS="$(emcc -fexceptions --cflags)"
export PARKING_EMFLAGS
CM="$ROOT/build/web-cmake"
if [ ! -f "$CM/build.ninja" ]; then
  echo "web: configuring the browser build (first time only)" >&2
  emcmake cmake -S . -B "$CM" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARKING_TESTS=OFF -DPARKING_BENCH=OFF \
    -DPARKING_WEB_PREFIX="$PREFIX" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_C_COMPILER_LAUNCHER="$ROOT/tools/web/emfast.sh" -DCMAKE_CXX_COMPILER_LAUNCHER="$ROOT/tools/web/emfast.sh" >"$ROOT/build/web-cmake.log" 2>&1 || { tail -40 "$ROOT/build/web-cmake.log" >&2; exit 1; }
fi
t0=$SECONDS
cmake --build "$CM" --target parking -j "$JOBS" >&2
[ $((SECONDS - t0)) -gt 5 ] && echo "web: the game took $((SECONDS - t0)) s to build" >&2

OUT="$ROOT/build/web"
mkdir -p "$OUT"
cp "$CM/app/parking.js" "$CM/app/parking.wasm" "$CM/app/parking.data" "$OUT/"
cp tools/web/page/index.html tools/web/page/page.js tools/web/page/page.css tools/web/page/manifest.webmanifest "$OUT/"
[ -f "$OUT/icon-512.png" ] || python3 tools/web/icons.py "$OUT"
FILES=(./ index.html page.js page.css manifest.webmanifest icon-192.png icon-512.png parking.js parking.wasm parking.data)
VERSION="$(cd "$OUT" && cat "${FILES[@]:1}" | sha256sum | cut -c1-16)"
LIST="$(printf '"%s",' "${FILES[@]}")"
sed -e "s/__VERSION__/$VERSION/" -e "s|__FILES__|[${LIST%,}]|" tools/web/page/sw.js >"$OUT/sw.js"
echo "web: build/web is ready (version $VERSION)" >&2
