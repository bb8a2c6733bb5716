#!/usr/bin/env bash
# Compiler launcher of the browser build: a compile (-c) goes straight to
# emscripten's clang with the flags emcc would hand it (PARKING_EMFLAGS, from
# `emcc --cflags`); anything else goes through emcc. emcc's Python start-up
# and its cache lock cost seconds a file on a busy machine; clang alone a
# fraction of that, for the same object.
compiler="$1"
shift
# emscripten's SDL 1 headers would shadow SDL2's where a header is not found first in SDL2's folder.
flags="${PARKING_EMFLAGS:-}"
flags="${flags//-Xclang -iwithsysroot\/include\/SDL /}"
if [ -n "$flags" ]; then
  for a in "$@"; do
    if [ "$a" = "-c" ]; then
      case "$compiler" in
        *em++*) exec clang++-14 $flags "$@" ;;
        *emcc*) exec clang-14 $flags "$@" ;;
      esac
    fi
  done
fi
exec "$compiler" "$@"
