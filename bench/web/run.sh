#!/usr/bin/env bash
# The browser build against the desktop's in one run (see web_bench.js):
#   bench/web/run.sh
# Builds both first; the desktop side runs in a window under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
./tools/web/build.sh --test
[ -x build/release/app/parking ] || ./play --help >/dev/null
NODE_DIR=build/web-node
if [ ! -d "$NODE_DIR/node_modules/playwright-core" ]; then
  mkdir -p "$NODE_DIR" && cp tests/web/package.json "$NODE_DIR/"
  (cd "$NODE_DIR" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$(pwd)/$NODE_DIR/node_modules" ALSOFT_DRIVERS=null \
  xvfb-run -a -s "-screen 0 1280x720x24" node bench/web/web_bench.js
