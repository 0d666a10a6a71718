#!/usr/bin/env bash
# Fuzzes one parser: builds fuzz/fuzz_TARGET.cpp in ./build-fuzz with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (Qt's assertions on), then runs it for SECONDS
# (default 60) from the target's seed corpus. New inputs and crashing ones go to
# build-fuzz/findings/TARGET/; a crashing input belongs in fuzz/corpus/TARGET/ as "found-…"
# once the parser is mended. Needs clang and its sanitizer runtimes (Debian: clang,
# libclang-rt-14-dev), which the normal build does not.
set -euo pipefail
if [ $# -lt 1 ]; then
    echo "usage: $0 TARGET [SECONDS]   (TARGET: $(cd "$(dirname "$0")/../fuzz" &&
        ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//' | paste -sd ' '))" >&2
    exit 2
fi
target=$1
seconds=${2:-60}
cd "$(dirname "$0")/.."

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link $sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-fuzz --parallel 3 --target "fuzz_$target"

findings=build-fuzz/findings/$target
mkdir -p "$findings/corpus"
build-fuzz/bin/"fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/" "$findings/corpus" "fuzz/corpus/$target"
