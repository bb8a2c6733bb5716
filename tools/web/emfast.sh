#!/usr/bin/env bash
# Compiler launcher of the browser build: a compile (-c) goes straight to
# emscripten's clang with the flags emcc would hand it (PARKING_EMFLAGS, from
# `emcc --cflags`); anything else goes through emcc. emcc's Python start-up
# and its cache lock cost seconds a file on a busy machine; clang alone a
# fraction of that, for the same object.
compiler="$1"
shift
if [ -n "${PARKING_EMFLAGS:-}" ]; then
  for a in "$@"; do
    if [ "$a" = "-c" ]; then
      case "$compiler" in
        *em++*) exec clang++-14 $PARKING_EMFLAGS "$@" ;;
        *emcc*) exec clang-14 $PARKING_EMFLAGS "$@" ;;
      esac
    fi
  done
fi
exec "$compiler" "$@"
