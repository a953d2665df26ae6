#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: quiet and fast when everything is present.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev qt6-charts-dev qt6-pdf-dev qt6-svg-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libzip-dev libxlsxwriter-dev libcurl4-openssl-dev libcurl4 libshp-dev libktoblzcheck1v5 libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # The tests validate every SEPA file they write against its schema.
  libxml2-utils
  fonts-liberation2 fonts-dejavu-core xdg-utils
  # Qt's own dialogs and buttons in German.
  qt6-translations-l10n
  clang libclang-rt-14-dev
  # The walk along the main road: a virtual X screen, Qt's X11 platform plugin, a plain font.
  xvfb qt6-qpa-plugins
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
# The Firebird server package must not start a service of its own; tests start it themselves.
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
