#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; with clang present, then runs each fuzz
# target for a few seconds (FUZZ_SECONDS, 0 to skip), where a crash fails the run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@")
if command -v clang++ >/dev/null && [[ "${FUZZ_SECONDS:-5}" != 0 ]]; then
  FUZZ_SEED=${FUZZ_SEED:-1} scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
fi
