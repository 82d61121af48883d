#!/usr/bin/env bash
# Fuzzes the content and progress readers with libFuzzer under the address and undefined-behaviour sanitizers.
#   scripts/fuzz.sh [SECONDS [TARGET...]]     SECONDS for each target (default 60); targets: yaml scene bank store
# A target with a dictionary of its words (fuzz/TARGET.dict) is fuzzed with it.
# New inputs that reach new code go to build/fuzz/corpus/TARGET (not committed; copy the good ones to
# fuzz/corpus/TARGET). An input that crashes is written straight into fuzz/corpus/TARGET, so it is kept and the
# normal build's tests replay it until the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(yaml scene bank store)
scripts/install-deps.sh
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${KQ_FUZZ_JOBS:-6}"
status=0
for target in "${targets[@]}"; do
    work="build/fuzz/corpus/$target"
    mkdir -p "$work"
    echo "== $target for ${seconds}s"
    # A target's dictionary (fuzz/TARGET.dict), where it has one: the words of its format.
    dict=()
    [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
    # Leaks count as crashes; a run over 10 s on one input is a hang.
    if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 SDL_AUDIODRIVER=dummy \
        "build/fuzz/fuzz/kq_fuzz_$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="fuzz/corpus/$target/" \
        "$work" "fuzz/corpus/$target" 2>"build/fuzz/$target.log"; then
        echo "$target: found a fault; see build/fuzz/$target.log and fuzz/corpus/$target/crash-*"
        tail -n 30 "build/fuzz/$target.log"
        status=1
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build/fuzz/$target.log" | tail -n 2 || true
    fi
done
exit $status
