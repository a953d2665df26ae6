#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into ${FUZZ_BUILD_DIR:-build-fuzz} and runs
# each for the given seconds (default 30), starting from its seed corpus in fuzz/corpus/<name>/.
# New inputs go to <build>/corpus/<name>/; a crash leaves its input in <build>/crashes/ (add it
# to the seed corpus as a regression input) and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (scripts/install-deps.sh)" >&2; exit 1; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$build_dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVT_FUZZ=ON \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$build_dir" --target fuzz -- -j"${JOBS:-$(nproc)}"

# A fixed FUZZ_SEED makes a run repeat the same inputs (./test.sh sets one).
seed_args=()
[[ -n "${FUZZ_SEED:-}" ]] && seed_args=(-seed="$FUZZ_SEED")

mkdir -p "$build_dir/crashes"
export QT_QPA_PLATFORM=offscreen
status=0
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  work="$build_dir/corpus/$name"
  mkdir -p "$work"
  echo "fuzz_$name: ${seconds}s"
  if ! "$build_dir/fuzz/fuzz_$name" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 "${seed_args[@]}" \
      -rss_limit_mb=4096 -max_len=65536 -print_final_stats=0 \
      -artifact_prefix="$build_dir/crashes/$name-" >"$build_dir/fuzz_$name.log" 2>&1; then
    echo "fuzz_$name failed; see $build_dir/fuzz_$name.log and $build_dir/crashes/" >&2
    tail -n 40 "$build_dir/fuzz_$name.log" >&2
    status=1
  fi
done
exit $status
