#!/usr/bin/env bash
# A short run of every fuzz target, as ./test does it: configures a build of
# its own with clang, the libraries instrumented as the targets are, with
# AddressSanitizer and UndefinedBehaviorSanitizer, whose every finding is
# fatal; builds the three targets and runs each for a few seconds from the
# seeds. Exits 77 (skipped) where clang or its runtime is missing.
#   smoke.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -euo pipefail

source_dir=$1
build_dir=$2
seconds=${3:-5}
clang=$(command -v clang++ || true)
if [ -z "$clang" ]; then
    echo "SKIPPED: clang++ is not installed"
    exit 77
fi
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! echo "$probe" | "$clang" -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null; then
    echo "SKIPPED: clang has no fuzzer or sanitizer runtime (libclang-rt-dev)"
    exit 77
fi

if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$clang" \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
        >"$build_dir.log" 2>&1 || { cat "$build_dir.log"; exit 1; }
fi
targets=(settings_load_fuzz csv_read_fuzz document_read_fuzz)
cmake --build "$build_dir" -j 2 --target "${targets[@]}"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { # target, seed folder or file, extra options...
    local target=$1 seeds=$2
    shift 2
    mkdir -p "$work/$target"
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "$@" \
        "$work/$target" "$seeds" >"$work/$target.log" 2>&1 ||
        { tail -n 60 "$work/$target.log"; echo "FAILED: $target"; exit 1; }
    grep -E "stat::number_of_executed_units" "$work/$target.log" | sed "s/^/$target: /"
}
run settings_load_fuzz "$source_dir/fuzz/seeds" -max_len=70000 -dict="$source_dir/fuzz/settings.dict"
run csv_read_fuzz "$source_dir/fuzz/seeds/csv"
run document_read_fuzz "$source_dir/fuzz/seeds/document"
echo "PASSED"
