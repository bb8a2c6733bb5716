#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs
# them side by side, each for SECONDS (default 60). Usage: tools/fuzz.sh [SECONDS]
# Build only: FUZZ_BUILD_ONLY=1 tools/fuzz.sh. A crash fails the run; its
# input lands in build/fuzz/crash-<target>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build/fuzz
targets=(feed image console course)
for t in "${targets[@]}"; do mkdir -p "$out/corpus/$t"; done
flags=(-std=c++20 -g -O1 -I. -fsanitize=fuzzer,address,undefined,float-cast-overflow
       -fno-sanitize-recover=undefined,float-cast-overflow -DPARKING_ASSET_DIR="\"$PWD/assets\"")

clang++ "${flags[@]}" fuzz/FeedFuzz.cpp services/PromotionFeed.cpp -o "$out/feed_fuzz" &
clang++ "${flags[@]}" fuzz/ImageFuzz.cpp engine/image/ImageDecoder.cpp -lpng -ljpeg -lfmt -o "$out/image_fuzz" &
clang++ "${flags[@]}" fuzz/ConsoleFuzz.cpp app/CommandLine.cpp app/ConsoleNumbers.cpp engine/core/TextEscape.cpp \
  -lfmt -o "$out/console_fuzz" &
# The course fuzzer builds what it reads into a scene, so it links the game's
# libraries, built once with the same instrumentation (build/fuzz-game).
(
  if [ ! -f build/fuzz-game/build.ninja ]; then cmake --preset fuzz -B build/fuzz-game >/dev/null; fi
  cmake --build build/fuzz-game --target course_fuzz -j "${JOBS:-$(nproc)}" >"$out/course-build.log" 2>&1 ||
    { tail -40 "$out/course-build.log"; exit 1; }
  cp build/fuzz-game/fuzz/course_fuzz "$out/course_fuzz"
) &
clang++ -std=c++20 -I. fuzz/MakeSeeds.cpp -lstb -o "$out/make_seeds" &
for job in $(jobs -p); do wait "$job"; done
"$out/make_seeds" "$out/corpus/feed" "$out/corpus/image" "$out/corpus/console" "$out/corpus/course"

[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0
declare -A maxlen=([feed]=4096 [image]=65536 [console]=512 [course]=16384)
pids=()
for t in "${targets[@]}"; do
  (cd "$out" && "./${t}_fuzz" -max_total_time="$seconds" -max_len="${maxlen[$t]}" -rss_limit_mb=2048 \
     -artifact_prefix="crash-$t-" -print_final_stats=1 "corpus/$t" >"$t.log" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/${targets[$i]}.log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "fuzz ${targets[$i]}: FAILED (see $out/${targets[$i]}.log)"
    tail -40 "$out/${targets[$i]}.log"
    failed=1
  fi
done
exit $failed
