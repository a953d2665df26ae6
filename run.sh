#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program on its embedded database.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
program="${BUILD_DIR:-build}/cashbook/Quy_Qiv"
if [[ ! -x "$program" ]]; then
  echo "Quy_Qiv is not built yet: the program entry has not landed."
  exit 0
fi
exec "$program" "$@"
