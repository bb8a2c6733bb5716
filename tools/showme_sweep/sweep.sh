#!/usr/bin/env bash
# Runs the "show me" sweep in shards side by side and sums it up.
#   tools/showme_sweep/sweep.sh [SHARDS] [showme_sweep arguments]   (after ./test, which builds it)
# Lines per case in build/showme-sweep.txt; the sums at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
shards="${1:-4}"
shift || true
bin=build/test-release/tools/showme_sweep/showme_sweep
out=build/showme-sweep.txt
: >"$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
for ((i = 0; i < shards; i++)); do "$bin" --shard "$i/$shards" "$@" >"$out.$i" & done
wait
sort "$out".* >"$out" && rm -f "$out".*
awk '{n[$4]++; all++} $4=="win"{split($8,l,"="); split($9,h,"="); if (l[2]>ml) ml=l[2]; if (h[2]>mh) mh=h[2]; sl+=l[2]; sh+=h[2]; w++}
     {split($10,f,"[=/]"); if (f[2]>mf) mf=f[2]}
     END {for (r in n) printf "%-10s %d\n", r, n[r]; printf "cases      %d\n", all;
          if (w) printf "bay: lateral mean %.3f max %.3f m, heading mean %.2f max %.2f deg (wins)\n", sl/w, ml, sh/w, mh;
          printf "longest frame %.1f ms\n", mf}' "$out"
