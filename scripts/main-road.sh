#!/usr/bin/env bash
# Walks the main road through the built cash book in a virtual X screen: first start, account,
# cash book, imports, an entry, the printed list, administrator password, backup, delete and
# restore, then a second start on the restored database, and a third with "/Demodaten" that
# installs demo data from the start page and prints a demo cash book. The unchanged
# build/cashbook/Quy_Qiv runs with the walk driver (a Qt generic plugin of tests/mainroad) loaded;
# screenshots go to build/screens/ with index.txt. Prints one line per step; exits non-zero naming the failed step.
#
#   scripts/main-road.sh [--camt FILE] [--csv FILE]
#
# --camt and --csv replace the bank files of the two imports; a file that does not exist fails
# its import step.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
# The shared sample data beside the repository (or beside its main checkout, for a worktree);
# without it the camt.052 import is skipped.
camt=
sample=data/camt052/sparkasse-format_v02_two-credits_hbci4java.xml
main_checkout=$(cd "$root" && git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
for shared in "$root/../shared" "${main_checkout:+$main_checkout/../../shared}"; do
  [[ -n $shared && -e $shared/$sample ]] && { camt=$(cd "$shared" && pwd)/$sample; break; }
done
csv=$root/tests/mainroad/data/umsaetze_rundgang.csv
while [[ $# -gt 0 ]]; do
  case $1 in
    --camt) camt=$2; shift 2 ;;
    --csv) csv=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

program=$build/cashbook/Quy_Qiv
plugins=$build/tests/mainroad/plugins
check=$build/tests/mainroad/road_screens_check
for file in "$program" "$plugins/generic/libvt_walk.so" "$check"; do
  [[ -e $file ]] || { echo "main road: $file is missing; build first (scripts/build.sh)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "main road: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 2; }

# The whole walk ends after ten minutes whatever happens.
deadline=$((SECONDS + 600))
work=$(mktemp -d "${TMPDIR:-/tmp}/main-road.XXXXXX")
screens=$build/screens
xvfb_pid=
program_pid=

cleanup() {
  local code=$?
  set +e
  trap - EXIT INT TERM
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  exit "$code"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

rm -rf "$screens"
mkdir -p "$screens"

# A home of its own with its XDG folders, and a connection file naming a database that does not
# exist yet in a folder of its own.
home=$work/home
mkdir -p "$home/.local/share" "$home/.config" "$home/.cache" "$work/run" "$work/daten"
chmod 700 "$work/run"
database=$work/daten/rundgang.fdb
conf=$work/rundgang.IBConf
printf 'DATABASE=%s\r\nUSER_NAME=SYSDBA\r\n' "$database" > "$conf"
report=$work/report.txt
: > "$report"

source "$root/scripts/xvfb-screen.sh"
started=0
start_screen "$work/xvfb" || started=$?
xvfb_pid=$screen_pid
((started == 0)) || { echo "main road: no X screen" >&2; exit 1; }
display=$screen_display

# Runs one part of the walk with the program's further switches; the program's exit code.
run_part() {
  local part=$1 left=$((deadline - SECONDS)) code=0
  shift
  ((left > 0)) || return 124
  (
    cd "$home"
    exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
      HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
      XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/run" \
      DISPLAY="$display" QT_QPA_PLATFORM=xcb \
      QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=vtwalk \
      VT_WALK_PART="$part" VT_WALK_DATABASE="$database" VT_WALK_DAY=14.03.2024 \
      VT_WALK_CSV="$csv" VT_WALK_CAMT="$camt" VT_WALK_WORK="$work" \
      VT_WALK_SCREENS="$screens" VT_WALK_REPORT="$report" \
      timeout --kill-after=5 "$left" "$program" "/Datenbank=$conf" /Systemdatum=14.03.2024 "$@"
  ) >"$work/part$part.log" 2>&1 &
  program_pid=$!
  wait "$program_pid" || code=$?
  program_pid=
  return "$code"
}

shown=0
show_report() {
  tail -n +$((shown + 1)) "$report"
  shown=$(wc -l < "$report")
}

# The step after the last one reported, for a program that ended without saying why.
next_step() {
  local last
  last=$(grep -oE '^(ok|SKIPPED) +[0-9]+' "$report" | tail -n1 | grep -oE '[0-9]+$' || echo 0)
  printf '%02d' $((10#$last + 1))
}

fail() {
  echo "main road FAILED at step $1" >&2
  [[ -n ${2:-} ]] && { echo "--- program output of part $2 (last lines) ---" >&2; tail -n 40 "$work/part$2.log" >&2; }
  exit 1
}

code=0
run_part 1 || code=$?
show_report
if grep -q '^FAILED' "$report"; then
  fail "$(grep '^FAILED' "$report" | head -n1 | cut -c9-)" 1
fi
if ! grep -qE '^ok +11 ' "$report" || [[ $code -ne 0 ]]; then
  fail "$(next_step): part 1 ended with exit code $code" 1
fi

code=0
run_part 2 || code=$?
show_report
if grep -q '^FAILED' "$report"; then
  fail "$(grep '^FAILED' "$report" | head -n1 | cut -c9-)" 2
fi
if ! grep -qE '^ok +12 ' "$report" || [[ $code -ne 0 ]]; then
  fail "$(next_step): part 2 ended with exit code $code" 2
fi

code=0
run_part 3 /Demodaten || code=$?
show_report
if grep -q '^FAILED' "$report"; then
  fail "$(grep '^FAILED' "$report" | head -n1 | cut -c9-)" 3
fi
if ! grep -qE '^ok +13 ' "$report" || [[ $code -ne 0 ]]; then
  fail "$(next_step): part 3 ended with exit code $code" 3
fi

if ! QT_QPA_PLATFORM=offscreen "$check" "$screens"; then
  fail "screenshots: a listed picture is missing or shows one colour"
fi
steps=$(grep -cE '^(ok|SKIPPED) ' "$report")
skipped=$(grep -c '^SKIPPED ' "$report" || true)
echo "main road: $steps steps walked ($skipped skipped); screenshots in $screens"
