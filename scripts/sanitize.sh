#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan into ${SANITIZE_DIR:-build-asan} and runs the
# whole ctest suite there, the walk along the main road included. Any report fails the run: UBSan
# stops at its first finding, ASan at its first error, and a leak fails the program at its exit
# unless scripts/sanitize.supp names it. Takes about twice a normal build; not part of ./test.sh.
#
#   scripts/sanitize.sh [ctest arguments, e.g. -R UsersWindow]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
build_dir=${SANITIZE_DIR:-build-asan}

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# GCC 12's vptr check reports a false downcast in Qt's text classes, which carry no type
# information for it; clang checks vptr soundly.
[[ ${CXX:-c++} == *clang* ]] || flags+=" -fno-sanitize=vptr"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build_dir" -- -j"${JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
# GCC 12's leak checker crashes at exit on the stale thread-local slot of a library that was
# unloaded (seen in parallel runs), so it leaves thread-local storage out of its scan; what
# third-party libraries keep only there is named in the suppression file.
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize.supp:print_suppressions=0:use_tls=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build_dir"
ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
