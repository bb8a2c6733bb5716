#!/usr/bin/env bash
# What a paused course costs in the real program: the game, windowed under
# Xvfb with Mesa's software renderer, goes from the loading screen into
# mode 1 level 1; the back key (Escape, sent by xdotool) pauses it; once the
# panel's clip is over and time stands still, the CPU it uses and the frames
# it presents are counted, then again after a second Escape resumes it.
# Frames are counted by the preloaded swap clock (bench/SwapClock.c).
#   bench/paused_course.sh [ROUNDS]     (default 3; needs a built game)
# Environment: PARKING (game binary, default build/test-release/app/parking),
# MEASURE (s of pause measured, default 6), LP_NUM_THREADS (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
measure=${MEASURE:-6}
game=${PARKING:-build/test-release/app/parking}
[ -x "$game" ] || { echo "paused_course: no game at $game (build first)"; exit 1; }
. bench/xvfb_session.sh
tick=$(getconf CLK_TCK)
printf 'pref set int Mode 1\npref set int SubMode 1\npref set int Level 1\n' >"$work/level.script"

cpu() { awk '{print $14+$15}' "/proc/$1/stat"; }
frames() { wc -l <"$work/swaps"; }

printf '%5s %14s %12s %16s %6s\n' round playing_fps paused_cpu_% paused_frames load1
for round in $(seq "$rounds"); do
  rm -f "$work/prefs.sqlite"* "$work/swaps"
  "$game" --headless --prefs "$work/prefs.sqlite" --exec "$work/level.script" >/dev/null 2>&1
  load=$(cut -d' ' -f1 /proc/loadavg)
  LD_PRELOAD="$work/swapclock.so" SWAP_CLOCK_FILE="$work/swaps" \
    "$game" --prefs "$work/prefs.sqlite" --scene Loading >"$work/out" 2>"$work/err" &
  pid=$!
  sleep 7 # the loading screen's 3 s, the course's load, the car's engine starting
  window=$(xdotool search --pid "$pid" | head -1)
  f0=$(frames); sleep 2; f1=$(frames)
  xdotool key --window "$window" Escape
  sleep 2 # the panel's clip, then a second of game time before time stands still
  a=$(cpu "$pid"); f2=$(frames)
  sleep "$measure"
  b=$(cpu "$pid"); f3=$(frames)
  xdotool key --window "$window" Escape
  kill "$pid"; wait "$pid" 2>/dev/null || true
  printf '%5d %14.1f %12.1f %16d %6s\n' "$round" "$(echo "($f1 - $f0) / 2" | bc -l)" \
    "$(echo "($b - $a) * 100 / $tick / $measure" | bc -l)" $((f3 - f2)) "$load"
done
