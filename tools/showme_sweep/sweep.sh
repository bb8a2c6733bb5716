#!/usr/bin/env bash
# Runs the "show me" sweep in shards side by side and sums it up.
#   tools/showme_sweep/sweep.sh [SHARDS] [showme_sweep arguments]   (after ./test, which builds it)
#   tools/showme_sweep/sweep.sh --sum FILE                           (the sums of an earlier run)
# Lines per case in build/showme-sweep.txt (or $SWEEP_OUT; $SWEEP_BIN: a copy of the tool, so a
# rebuild during the run changes nothing); the sums at the end. Run it niced on a
# shared machine: nice -n 10 tools/showme_sweep/sweep.sh 3
set -euo pipefail
cd "$(dirname "$0")/../.."

# One case a line: course sub place result t= plans= lat= head= frame=longest/median [detail...]
summary() {
  awk '
    function sortUp(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
    { n[$4]++; all++; byPlace[$3 " " $4]++; places[$3] = 1; results[$4] = 1 }
    $4 != "win" && $4 != "skip" {
      d = ""; for (i = 10; i <= NF; i++) d = d (i > 10 ? " " : "") $i
      gsub(/\([0-9., -]+\)/, "(x, z)", d);
      cause[$4 ": " d]++
    }
    $4 == "win" { split($7, l, "="); split($8, h, "="); lat[++w] = l[2] + 0; head[w] = h[2] + 0 }
    END {
      printf "%-10s %5s\n", "result", "cases"
      for (r in n) printf "%-10s %5d\n", r, n[r]
      printf "%-10s %5d\n\n", "all", all
      printf "%-15s", "place"; for (r in results) printf " %9s", r; printf "\n"
      for (p in places) { printf "%-15s", p; for (r in results) printf " %9d", byPlace[p " " r]; printf "\n" }
      printf "\ncauses of the cases not won:\n"
      for (c in cause) printf "%5d  %s\n", cause[c], c
      if (w) {
        sortUp(lat, w); sortUp(head, w); sl = sh = 0
        for (i = 1; i <= w; i++) { sl += lat[i]; sh += head[i] }
        p = int(0.9 * w); if (p < 1) p = 1
        printf "\nbay (wins): across mean/p90/max %.3f/%.2f/%.2f m, heading %.2f/%.1f/%.1f deg\n",
               sl / w, lat[p], lat[w], sh / w, head[p], head[w]
      }
    }' "$1"
}

if [ "${1:-}" = "--sum" ]; then
  summary "$2"
  exit 0
fi
shards="${1:-4}"
shift || true
bin="${SWEEP_BIN:-build/test-release/tools/showme_sweep/showme_sweep}"
out="${SWEEP_OUT:-build/showme-sweep.txt}"
: >"$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
for ((i = 0; i < shards; i++)); do "$bin" --shard "$i/$shards" "$@" >"$out.$i" & done
wait
sort "$out".* >"$out" && rm -f "$out".*
summary "$out"
