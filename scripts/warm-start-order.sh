#!/usr/bin/env bash
# Writes cashbook/warm_start_functions.txt: the functions of the program that a warm start runs,
# up to the drawn start page. The Release link places them side by side at the front of the code,
# so that a start maps a few hundred kilobytes of the program instead of most of it.
# Run it again after larger changes to the start; a name that no longer exists is simply ignored.
# Needs valgrind and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
# Valgrind names only the functions in the code section proper, so the start is recorded on a
# build that is not laid out for it.
build=build-unordered
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_START_LAYOUT=OFF \
  $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
cmake --build "$build" --target Quy_Qiv >/dev/null
program=$PWD/$build/cashbook/Quy_Qiv

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A developer home, so that the first start asks nothing, and a connection file for its database.
home=$work/home
mkdir -p "$home"
chmod 700 "$home"
touch "$home/.vaxo-entwickler"
printf 'DATABASE=%s\r\n' "$work/start.fdb" >"$home/start.IBConf"
run() {
  env QT_QPA_PLATFORM=offscreen ISC_USER=SYSDBA HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" \
    "$@" "$program" "/Datenbank=$home/start.IBConf" /OHNEERSTESCHRITTE /HALT >/dev/null 2>&1
}
# The first start makes the database; the second is the warm start that is recorded.
run
run valgrind --tool=callgrind --dump-instr=yes --compress-pos=no --compress-strings=no \
  --callgrind-out-file="$work/start.callgrind"

# Every function of the program (with all names of its address) that holds an address the start
# ran, in the order of the program's code.
python3 - "$program" "$work/start.callgrind" >cashbook/warm_start_functions.txt <<'EOF'
import bisect, subprocess, sys

program, recording = sys.argv[1], sys.argv[2]
name = "/" + program.rsplit("/", 1)[-1]
ran, ours = set(), False
for line in open(recording):
    if line.startswith("ob="):
        ours = line.rstrip().endswith(name)
    elif ours and line.startswith("0x"):
        ran.add(int(line.split()[0], 16))

functions = {}
symbols = subprocess.run(["nm", "-S", "--defined-only", program], capture_output=True, text=True)
for line in symbols.stdout.splitlines():
    fields = line.split()
    if len(fields) == 4 and fields[2] in "tTwWi":
        functions.setdefault((int(fields[0], 16), int(fields[1], 16)), []).append(fields[3])
ran = sorted(ran)
print("# Functions a warm start runs, written by scripts/warm-start-order.sh: one per line, with")
print("# every name of its address.")
for start, size in sorted(functions):
    i = bisect.bisect_left(ran, start)
    if i < len(ran) and ran[i] < start + max(size, 1):
        print(" ".join(functions[start, size]))
EOF
echo "$(grep -vc '^#' cashbook/warm_start_functions.txt) functions in cashbook/warm_start_functions.txt"
