#!/usr/bin/env bash
# Frame rate of a course while the car drives, windowed under Xvfb with Mesa's
# software renderer at the game's default window size and its 4x
# multisampling. Every frame is drawn and nothing paces them (the console's
# fixed 1/60 s frames with a screenshot asked for that never comes), so the
# figure is how many frames a second the machine can make; play shows at most
# 60 of them. Frames are timed by a preloaded shim (bench/SwapClock.c) that
# needs nothing from the program, so builds of any age can be compared.
# Programs run in turns (A B A B ...), each round in the same order.
#
#   bench/course_fps.sh [-r ROUNDS] [-f FRAMES] LABEL=BINARY[:SCENE[:DRIVER]] ...
#
# SCENE: ParkingCity (default; started through the loading screen on mode 1
# level 1, as the level list does) or any scene name (loaded directly).
# DRIVER: autopilot (default; drives the course) or circle (held throttle and
# a steady turn, for builds without the autopilot).
# Prints each run's frames a second with the load average at its start, then
# each program's median, range, and its ratio to the first program's median.
# Environment: LP_NUM_THREADS (llvmpipe's rasteriser threads, default 4);
# PARKING_RENDER_SCALE=auto lets the 3D view's scale follow the frame time
# (scripted runs otherwise draw it at full size), and the scale column shows
# where it ended (builds without a render scale show "-"); "med ms" is the median
# frame and "longest" the longest frame against it; "cpu ms" is the CPU time
# the whole process (the rasteriser threads too) spent per frame, which a busy
# machine changes far less than the frame rate.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=3
frames=600
while getopts "r:f:" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    f) frames=$OPTARG ;;
    *) sed -n '2,/^set/p' "$0" | sed '$d'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "course_fps: name at least one LABEL=BINARY"; exit 2; }
. bench/xvfb_session.sh

# script SCENE DRIVER: the console lines of one run.
script() {
  echo "pref set int Mode 1"
  echo "pref set int SubMode 1"
  echo "pref set int Level 1"
  if [ "$1" = ParkingCity ]; then
    printf 'load Loading\nseconds 3.2\nframes 20\n'
  else
    # The car the loading screen picks for that level.
    printf 'pref set int My_Car 1\nload %s\nframes 60\n' "$1"
  fi
  case $2 in
    autopilot) echo "autopilot on" ;;
    circle) echo "drive 0.5 0 0.35" ;;
    *) echo "course_fps: unknown driver $2" >&2; exit 2 ;;
  esac
  echo "frames $frames"
  echo "render"
}

# The first second of driving is left out (planning, the car setting off).
skip=60
labels=()
for spec in "$@"; do
  label=${spec%%=*}
  rest=${spec#*=}
  IFS=: read -r bin scene driver <<<"$rest"
  [ -x "$bin" ] || { echo "course_fps: no program at $bin"; exit 1; }
  script "${scene:-ParkingCity}" "${driver:-autopilot}" >"$work/$label.script"
  echo "$bin" >"$work/$label.bin"
  labels+=("$label")
done

printf '%-12s %5s %8s %6s %6s %8s %8s %8s\n' program round fps load1 scale 'med ms' longest 'cpu ms'
for round in $(seq "$rounds"); do
  for label in "${labels[@]}"; do
    rm -f "$work/prefs.sqlite"* "$work/swaps"
    load=$(cut -d' ' -f1 /proc/loadavg)
    LD_PRELOAD="$work/swapclock.so" SWAP_CLOCK_FILE="$work/swaps" \
      "$(cat "$work/$label.bin")" --prefs "$work/prefs.sqlite" --exec "$work/$label.script" \
      --screenshot "$work/never.png" --frames 100000000 >"$work/out" 2>"$work/err" || true
    fps=$(tail -n $((frames - skip)) "$work/swaps" 2>/dev/null |
          awk 'NR==1{a=$1} {b=$1; n=NR} END {if (n > 1 && b > a) printf "%.1f", (n - 1) / (b - a)}')
    [ -n "$fps" ] || { echo "course_fps: $label presented too few frames"; tail -5 "$work/err"; exit 1; }
    scale=$(grep -o 'scale [0-9.]*' "$work/out" | awk '{print $2}' | tail -1 || true)
    # The longest frame against the median (the spikes a player feels), over the same frames.
    spike=$(tail -n $((frames - skip)) "$work/swaps" 2>/dev/null |
            awk 'NR>1 {print ($1 - p) * 1000} {p=$1}' | sort -n |
            awk '{v[NR]=$1} END {if (NR) printf "%.1f %.1fx", v[int((NR+1)/2)], v[NR] / v[int((NR+1)/2)]}')
    cpu=$(tail -n $((frames - skip)) "$work/swaps" 2>/dev/null |
          awk 'NR==1{a=$2} {b=$2; n=NR} END {if (n > 1 && b != "") printf "%.1f", (b - a) * 1000 / (n - 1)}')
    printf '%-12s %5d %8s %6s %6s %8s %8s %8s\n' "$label" "$round" "$fps" "$load" "${scale:--}" ${spike:-- -} "${cpu:--}" |
      tee -a "$work/figures"
  done
done

echo
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
first=
printf '%-12s %8s %15s %8s %8s\n' program median range ratio 'cpu ms'
for label in "${labels[@]}"; do
  col=$(awk -v l="$label" '$1==l {print $3}' "$work/figures")
  med=$(echo "$col" | median)
  lo=$(echo "$col" | sort -n | head -1)
  hi=$(echo "$col" | sort -n | tail -1)
  [ -n "$first" ] || first=$med
  cpu=$(awk -v l="$label" '$1==l && $8 != "-" {print $8}' "$work/figures" | median)
  printf '%-12s %8s %15s %8.2f %8s\n' "$label" "$med" "$lo-$hi" "$(echo "$med / $first" | bc -l)" "${cpu:--}"
done
