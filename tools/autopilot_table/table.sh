#!/usr/bin/env bash
# The README's autopilot table, made from the proof (every course won by the autopilot in
# sub-modes 1 and 2, one course at a time, so the planning times are those of a quiet core):
#   tools/autopilot_table/table.sh        (after ./test, which builds the proof)
# Prints the table's rows; paste them under the table's head in the README.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# "course 1-01 sub-mode 1: won in 13.40 s of 25, route 38.0 m, 1 reversals, planned in 17.0 ms, ..."
build/test-release/tests/autopilot/test_autopilot --gtest_filter='Courses/CourseProof.*' 2>/dev/null |
  awk '$1 == "course" && $5 == "won" {
         c = $2; sub(/:/, "", $4); sub(/,/, "", $10)
         if ($4 == "1") { order[++n] = c; target[c] = $10; won[c] = $7; route[c] = $12; rev[c] = $14; ms[c] = $18 }
         else { won2[c] = $7; target2[c] = $10 }
       }
       END {
         print "| Course | Target (s) | Autopilot (s) | Route (m) | Reversals | Planning (ms) | Sub-mode 2: autopilot / target (s) |"
         print "|---|---|---|---|---|---|---|"
         for (i = 1; i <= n; i++) {
           c = order[i]
           printf "| %s | %s | %.1f | %.0f | %s | %.0f | %s / %s |\n", c, target[c], won[c], route[c], rev[c], ms[c],
                  (c in won2) ? sprintf("%.1f", won2[c]) : "-", (c in target2) ? target2[c] : "-"
         }
       }'
