#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need (as root: with sudo
# unless you are root). Safe to run twice.
set -euo pipefail
scripts=$(dirname -- "$0")

usage() {
  cat <<'USAGE'
usage: scripts/setup.sh
Installs the Debian packages that the build, the tests and the demo need (with sudo unless you
are root), and makes xCHM open the help file for you unless your desktop names a viewer.
  -h, --help  show this usage
USAGE
}
source "$scripts/command-line.sh"
source "$scripts/as-root.sh"
take_no_arguments "$@"

packages=(
  build-essential cmake pkg-config git ca-certificates ccache lld
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-dev libcurl4-openssl-dev libsqlite3-dev libssl-dev libasio-dev
  libfreetype-dev libfontconfig-dev libpng-dev
  libx11-dev libxext-dev xvfb xdotool xclip
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
  fp-utils-3.2.2 libchm-bin
  xdg-utils xchm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# Help opens Pellumar.chm with the desktop's program for its type: the viewer, for the user who
# runs the set-up, unless that user's desktop already names one.
help_type=application/vnd.ms-htmlhelp
if [ -z "$(xdg-mime query default "$help_type" 2>/dev/null)" ]; then
  xdg-mime default xchm.desktop "$help_type"
fi
