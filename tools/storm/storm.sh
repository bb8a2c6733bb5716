#!/usr/bin/env bash
# Runs the storm in shards side by side (niced) and sums it up.
#   tools/storm/storm.sh [SHARDS] [storm arguments]   (after ./test, which builds it)
# One line per shard in build/storm.txt; the sums at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
shards="${1:-3}"
shift || true
bin=build/test-release/tools/storm/storm
out=build/storm.txt
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
pids=()
for ((i = 0; i < shards; i++)); do
  nice -n 10 "$bin" --shard "$i/$shards" "$@" >"$out.$i" 2>"$out.$i.log" &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "storm shard $i/$shards: ended badly (see $out.$i.log)" >>"$out.$i"
  fi
done
cat "$out".? >"$out" && rm -f "$out".?
cat "$out"
awk '{for (i = 1; i < NF; i++) if ($i ~ /^(inputs|courses|wins|refused|non-finite)$/) s[$i] += $(i + 1)}
     / DAMAGED/ {d++} /ended badly/ {b++}
     END {printf "storm: inputs %d, courses %d, wins %d, refused %d, non-finite %d, stores damaged %d, shards ended badly %d\n",
          s["inputs"], s["courses"], s["wins"], s["refused"], s["non-finite"], d, b}' "$out"
exit $failed
