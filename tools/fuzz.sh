#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs
# each for a while. Usage: tools/fuzz.sh [SECONDS_PER_TARGET] (default 60).
# Build only: FUZZ_BUILD_ONLY=1 tools/fuzz.sh. Crashes land in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build/fuzz
mkdir -p "$out/corpus/feed" "$out/corpus/image"
flags=(-std=c++20 -g -O1 -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

clang++ "${flags[@]}" fuzz/FeedFuzz.cpp services/PromotionFeed.cpp -o "$out/feed_fuzz"
clang++ "${flags[@]}" fuzz/ImageFuzz.cpp engine/image/ImageDecoder.cpp -lpng -ljpeg -lfmt -o "$out/image_fuzz"
clang++ -std=c++20 -I. fuzz/MakeSeeds.cpp -lstb -o "$out/make_seeds"
"$out/make_seeds" "$out/corpus/feed" "$out/corpus/image"

[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0
(cd "$out" && ./feed_fuzz -max_total_time="$seconds" -max_len=4096 corpus/feed)
(cd "$out" && ./image_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 corpus/image)
