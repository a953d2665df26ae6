#!/usr/bin/env bash
# Two workstations on one Firebird server, each a real program window on a virtual X screen of
# its own: both open the same entry; A saves a change first, B's later save of another field is
# refused with the German message that another workstation changed the entry, B reloads it, and
# the row keeps A's change. The unchanged build/cashbook/Quy_Qiv runs with the walk driver of
# tests/mainroad loaded, as in main-road.sh; the server is the test suite's (road_server).
# Screenshots go to build/screens-workstations/. Prints one line per step; exits non-zero naming
# the failed step.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
program=$build/cashbook/Quy_Qiv
plugins=$build/tests/mainroad/plugins
server=$build/tests/mainroad/road_server
for file in "$program" "$plugins/generic/libvt_walk.so" "$server"; do
  [[ -e $file ]] || { echo "workstations: $file is missing; build first (scripts/build.sh)" >&2; exit 2; }
done
for tool in Xvfb isql-fb; do
  command -v "$tool" >/dev/null || { echo "workstations: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
source "$root/scripts/xvfb-screen.sh"

# The whole walk ends after five minutes whatever happens.
deadline=$((SECONDS + 300))
work=$(mktemp -d "${TMPDIR:-/tmp}/workstations.XXXXXX")
screens=$build/screens-workstations
pids=()
server_pid=

cleanup() {
  local code=$?
  set +e
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  # The end of its input stops the server.
  exec 4>&-
  [[ -n $server_pid ]] && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
  exit "$code"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

rm -rf "$screens"
mkdir -p "$screens"

# The database, made by the program on the embedded engine (a home marked as a developer's asks
# nothing), with one account and one entry of the standard user.
database=$work/daten/arbeitsplaetze.fdb
maker=$work/maker
mkdir -p "$maker" "$work/daten"
chmod 700 "$maker"
touch "$maker/.vaxo-entwickler"
printf 'DATABASE=%s\r\nUSER_NAME=SYSDBA\r\n' "$database" > "$work/maker.IBConf"
env HOME="$maker" XDG_DATA_HOME="$maker/data" XDG_CONFIG_HOME="$maker/config" \
  XDG_CACHE_HOME="$maker/cache" XDG_RUNTIME_DIR="$maker" QT_QPA_PLATFORM=offscreen ISC_USER=SYSDBA \
  timeout --kill-after=5 120 "$program" "/Datenbank=$work/maker.IBConf" /OHNEERSTESCHRITTE /HALT \
  >"$work/maker.log" 2>&1 || { echo "workstations: the database was not made" >&2; cat "$work/maker.log" >&2; exit 1; }
isql-fb -q -user SYSDBA "$database" >"$work/isql.log" 2>&1 <<'SQL' || { cat "$work/isql.log" >&2; exit 1; }
INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Kasse Arbeitsplatz', 'K', 2);
INSERT INTO VQ_QIVEA (ID, QIV_ID, BELEG, BETRAG, KURZ, DATUM, ERFASSTVON)
  VALUES (1, 1, '2024 03 0001', -5, 'Briefmarken', '2024-03-14', 2);
COMMIT;
SQL

# The server, until the script closes its input.
mkfifo "$work/server.in"
"$server" "$work/server.txt" <"$work/server.in" >"$work/server.log" 2>&1 &
server_pid=$!
exec 4>"$work/server.in"
while [[ ! -s $work/server.txt ]] || (($(wc -l < "$work/server.txt") < 2)); do
  kill -0 "$server_pid" 2>/dev/null || { echo "workstations: no server" >&2; cat "$work/server.log" >&2; exit 1; }
  ((SECONDS < deadline)) || { echo "workstations: the server did not start in time" >&2; exit 1; }
  sleep 0.1
done
server_name=$(sed -n 1p "$work/server.txt")
password=$(sed -n 2p "$work/server.txt")

report=$work/report.txt
: > "$report"

# Runs one workstation on a screen of its own in the background; its pid goes into pids.
start_workstation() {
  local name=$1 home=$work/home$1
  mkdir -p "$home/.local/share" "$home/.config" "$home/.cache" "$work/run$1"
  chmod 700 "$work/run$1"
  printf 'SERVER=%s\r\nDATABASE=%s\r\nUSER_NAME=SYSDBA\r\nPASSWORD=%s\r\n' \
    "$server_name" "$database" "$password" > "$work/$name.IBConf"
  chmod 600 "$work/$name.IBConf"
  start_screen "$work/xvfb$name" || { pids+=("$screen_pid"); exit 1; }
  pids+=("$screen_pid")
  (
    cd "$home"
    exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u ISC_USER -u ISC_PASSWORD \
      HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
      XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/run$name" \
      DISPLAY="$screen_display" QT_QPA_PLATFORM=xcb \
      QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=vtwalk \
      VT_WALK_WORKSTATION="$name" VT_WALK_DATABASE="$server_name:$database" \
      VT_WALK_PASSWORD="$password" VT_WALK_WORK="$work" \
      VT_WALK_SCREENS="$screens" VT_WALK_REPORT="$report" \
      timeout --kill-after=5 $((deadline - SECONDS)) "$program" "/Datenbank=$work/$name.IBConf" \
      /OHNEERSTESCHRITTE /Systemdatum=14.03.2024
  ) >"$work/$name.log" 2>&1 &
  pids+=($!)
}

start_workstation A
pid_a=${pids[-1]}
start_workstation B
pid_b=${pids[-1]}
code_a=0
code_b=0
wait "$pid_a" || code_a=$?
wait "$pid_b" || code_b=$?
cat "$report"

for name in A B; do
  code_var=code_${name,,}
  if grep -q "^FAILED" "$report" || ((${!code_var} != 0)) ||
    ! grep -qE "^ok +03 arbeitsplatz-${name,,}-ende" "$report"; then
    echo "workstations FAILED: workstation $name ended with exit code ${!code_var}" >&2
    echo "--- program output of workstation $name (last lines) ---" >&2
    tail -n 40 "$work/$name.log" >&2
    exit 1
  fi
done
echo "workstations: both walked; screenshots in $screens"
