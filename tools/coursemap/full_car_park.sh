#!/usr/bin/env bash
# The last course of each mode with its car park full, from the side of the car while the
# autopilot drives it: docs/course-full-1-10.png, -2-10.png and -3-10.png. Run after ./test.
#   tools/coursemap/full_car_park.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-docs}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# mode level seconds into the drive
for shot in "1 10 14" "2 10 10" "3 10 16"; do
  read -r mode level after <<<"$shot"
  cat >"$work/shot.script" <<SCRIPT
pref set int Mode $mode
pref set int Level $level
pref set int SubMode 1
pref set int CourseCard 0
load Loading
seconds 3.5
autopilot on
seconds $after
op CarCamera.ChangeCameraAngle 120
seconds 1
screenshot $out/course-full-$mode-$level.png
SCRIPT
  SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    ./build/test-release/app/parking --prefs "$work/prefs.sqlite" --exec "$work/shot.script" >/dev/null
  rm -f "$work"/prefs.sqlite*
done
