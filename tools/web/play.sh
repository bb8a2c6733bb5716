#!/usr/bin/env bash
# ./play --web [--port N] [--host ADDRESS]: builds the browser version and serves it.
set -euo pipefail
cd "$(dirname "$0")/../.."
PORT=8080
HOST=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) PORT="$2"; shift 2 ;;
    --host) HOST="$2"; shift 2 ;;
    *) echo "play --web: unknown option $1 (use --port N, --host ADDRESS)" >&2; exit 2 ;;
  esac
done
./tools/setup.sh
./tools/web/build.sh
exec python3 tools/web/serve.py build/web --port "$PORT" --host "$HOST"
