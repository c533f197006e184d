#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build on its seed corpus.
#   run.sh BUILD_DIR [SECONDS [JOBS]]    (default 20 seconds a target, fixed seed,
#                                          as many targets at once as there are cores)
# A target may also have a dictionary (dict/<target>.dict); the scene reader
# also starts from every scene of the project.
set -euo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
scenes=$(cd "$here/../../Scenes" && pwd)
jobs=${3:-$(nproc 2>/dev/null || echo 2)}

# One target: its corpus folder in, its verdict out; the log is kept only for a failure.
fuzz_one() {
    local corpus=$1 name fuzzer work
    name=$(basename "$corpus")
    fuzzer="$build/bin/$name"
    if [[ ! -x "$fuzzer" ]]; then
        echo "$name: not built" >&2
        return 1
    fi
    local options=(-seed=1 -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=4096)
    if [[ -f "$here/dict/$name.dict" ]]; then
        options+=(-dict="$here/dict/$name.dict")
    fi
    local seeds=("$corpus")
    if [[ $name == SceneFuzzer ]]; then
        seeds+=("$scenes")
    fi
    work=$(mktemp -d)
    if ! "$fuzzer" "${options[@]}" -artifact_prefix="$work/" "$work" "${seeds[@]}" 2>"$work/log"; then
        echo "== $name: FAILED" >&2
        tail -n 60 "$work/log" >&2
        rm -rf "$work"
        return 1
    fi
    echo "== $name: ${seconds}s"
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$work/log" || true
    rm -rf "$work"
}

# Each target is one process of one thread, so as many run at once as there are
# cores; every target still gets its whole time.
status=0
running=0
for corpus in "$here"/corpus/*/; do
    if ((running >= jobs)); then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_one "$corpus" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
