#!/usr/bin/env bash
# Installs what the browser build needs beyond the desktop's packages:
# emscripten, the tools that unpack and build Debian source packages, and
# (with --test) Chromium for the browser tests. Idempotent.
set -euo pipefail
PACKAGES=(emscripten dpkg-dev tcl python3 nodejs gzip)
[ "${1:-}" = "--test" ] && PACKAGES+=(chromium npm)
missing=()
for p in "${PACKAGES[@]}"; do
  # A node or npm from elsewhere (nodesource) counts as well as Debian's.
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}" >&2
fi
