#!/usr/bin/env bash
# Builds the Release configuration and prints the ratios of the program and the access layer to
# their peers. Options go to the runner: --runs N (default 5), --rows ROWS, --only NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-release} BUILD_TYPE=Release
scripts/build.sh >/dev/null
exec "$BUILD_DIR/bench/bench_ratios" "$@"
