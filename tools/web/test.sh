#!/usr/bin/env bash
# ./test --web: builds the browser version and runs its tests in headless
# Chromium (Debian's) through Playwright (npm, no browser download), on an
# Android and an iPhone landscape profile. Skips, saying why, where it cannot run.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$(pwd)"
skip() { echo "web tests: skipped: $*"; exit 0; }
./tools/web/setup.sh --test || skip "the browser build's packages (emscripten, chromium, npm) cannot be installed here"
CHROMIUM="${CHROMIUM:-$(command -v chromium || true)}"
[ -n "$CHROMIUM" ] || skip "no chromium on PATH (set CHROMIUM=/path/to/chromium)"
./tools/web/build.sh
NODE_DIR="$ROOT/build/web-node"
mkdir -p "$NODE_DIR" build/web-shots
if ! cmp -s tests/web/package.json "$NODE_DIR/package.json" || [ ! -d "$NODE_DIR/node_modules/playwright-core" ]; then
  cp tests/web/package.json "$NODE_DIR/"
  (cd "$NODE_DIR" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error) ||
    skip "playwright-core cannot be installed from npm"
fi
export CHROMIUM NODE_PATH="$NODE_DIR/node_modules" PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
exec node --test --test-concurrency=1 tests/web/
