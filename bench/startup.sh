#!/usr/bin/env bash
# Start-up, memory and idle cost of the game's menu against a bare SDL2 +
# OpenGL ES window of our own (the floor), under Xvfb with Mesa's software
# renderer. Runs them in turns (A B A B ...), each left on its first screen,
# and prints first frame, RSS and idle CPU of each, their medians and the
# game's ratios to the fair floor: the same window holding a sound device
# and drawing one lit, textured triangle each frame (`scene`), as any 3D game
# with sound must; the bare window that only clears, and the one with a sound
# device, are shown for scale.
#   bench/startup.sh [ROUNDS]     (default 3; needs a built game: ./test or cmake --build)
# Environment: PARKING (game binary, default build/test-release/app/parking),
# BEFORE (an earlier game binary, run in the same turns as "before" for an A/B
# comparison), SETTLE (s before measuring, default 3), MEASURE (s of idle measured, default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
settle=${SETTLE:-3}
measure=${MEASURE:-5}
game=${PARKING:-build/test-release/app/parking}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
[ -x "$game" ] || { echo "startup: no game at $game (build first)"; exit 1; }

# The floor, built here so it is ours and built like the game.
g++ -O2 -std=c++20 bench/BareWindow.cpp -o "$work/bare" $(pkg-config --cflags --libs sdl2 glesv2 openal)

# One X server for every run.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null PARKING_MARK_FIRST_FRAME=1
unset SDL_VIDEODRIVER
tick=$(getconf CLK_TCK)

# run NAME CMD...: one start, its figures appended to $work/NAME
run() {
  local name=$1; shift
  local start; start=$(date +%s.%N)
  "$@" >"$work/out" 2>"$work/err" &
  local pid=$!
  sleep "$settle"
  local a; a=$(awk '{print $14+$15}' "/proc/$pid/stat")
  sleep "$measure"
  local b; b=$(awk '{print $14+$15}' "/proc/$pid/stat")
  local rss; rss=$(awk '/VmRSS/{print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  local first; first=$(awk '/^first-frame/{print $2; exit}' "$work/err")
  [ -n "$first" ] || { echo "startup: $name showed no frame"; cat "$work/err" | tail -5; exit 1; }
  local ff; ff=$(echo "$first - $start" | bc -l)
  local cpu; cpu=$(echo "($b - $a) * 100 / $tick / $measure" | bc -l)
  printf '%s %.3f %.1f %.1f\n' "$name" "$ff" "$(echo "$rss / 1024" | bc -l)" "$cpu" | tee -a "$work/figures-$name"
}

before=${BEFORE:-}
[ -z "$before" ] || [ -x "$before" ] || { echo "startup: no program at $before"; exit 1; }
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "name first_frame_s rss_mib idle_cpu_%"
for _ in $(seq "$rounds"); do
  run bare "$work/bare"
  run bare+al "$work/bare" --audio
  run scene "$work/bare" --scene
  if [ -n "$before" ]; then
    rm -f "$work/prefs.sqlite"*
    run before "$before" --prefs "$work/prefs.sqlite"
  fi
  rm -f "$work/prefs.sqlite"*
  run game "$game" --prefs "$work/prefs.sqlite"
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
col() { awk -v c="$2" '{print $c}' "$work/figures-$1" | median; }
echo
printf '%-6s %12s %10s %12s\n' "median" "first frame" "RSS MiB" "idle CPU %"
names="bare bare+al scene ${before:+before} game"
for n in $names; do printf '%-6s %12.3f %10.1f %12.1f\n' "$n" "$(col $n 2)" "$(col $n 3)" "$(col $n 4)"; done
ratio() { echo "$(col "$1" "$2") / $(col "$3" "$2")" | bc -l; }
for n in ${before:+before} game; do
  printf '%s / scene (the floor): first frame %.2fx (goal <= 1.1), RSS %.2fx (goal <= 1.1)\n' \
    "$n" "$(ratio $n 2 scene)" "$(ratio $n 3 scene)"
  printf '%s / bare: first frame %.2fx, RSS %.2fx, idle CPU %.2fx (goal <= 0.3)\n' \
    "$n" "$(ratio $n 2 bare)" "$(ratio $n 3 bare)" "$(ratio $n 4 bare)"
done
printf 'game / bare+al (a window with a sound device): first frame %.2fx, RSS %.2fx\n' \
  "$(ratio game 2 bare+al)" "$(ratio game 3 bare+al)"
