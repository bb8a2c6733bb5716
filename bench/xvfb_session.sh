# Sourced by the benches that run the game under Xvfb with a frame clock:
# makes a scratch folder ($work), builds the swap clock shim into it, starts a
# private X server and points DISPLAY at it; both go away when the bench exits.
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

cc -O2 -shared -fPIC -Wall -Wextra -Werror bench/SwapClock.c -o "$work/swapclock.so" -ldl
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
unset SDL_VIDEODRIVER
