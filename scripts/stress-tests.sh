#!/usr/bin/env bash
# Runs the test suite as a loaded machine runs it: every test up to three times (stopping at the
# first failure), twice as many at once as there are cores, while busy loops keep every core
# loaded beside it. A test that waits on wall-clock time instead of its condition fails here.
# JOBS (default twice the cores) and LOAD (default one busy loop per core) tune it; further
# arguments go to ctest. The walk along the main road has its own script and is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen

cores=$(nproc)
load=()
stop_load() {
  if ((${#load[@]})); then
    kill "${load[@]}" 2>/dev/null || true
    wait "${load[@]}" 2>/dev/null || true
  fi
}
trap stop_load EXIT
for ((i = 0; i < ${LOAD:-$cores}; i++)); do
  (while :; do :; done) &
  load+=($!)
done

cd "${BUILD_DIR:-build}"
ctest --output-on-failure --repeat until-fail:3 -j"${JOBS:-$((2 * cores))}" -LE mainroad "$@"
