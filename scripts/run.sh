#!/usr/bin/env bash
# Builds and installs the system under /usr/local (as root: with sudo unless you are root), sets it
# up for the calling user with pellumar-user-setup (which registers its libraries, starts the ACT!
# stand-in once to record ACT!'s registry values and make the demo contacts, and adds the Pellumar
# tab to ACT!'s contact view with NetLinksPellumar) and runs it with pellumar-demo, which gives
# the ACT! stand-in two verification service stand-ins on 127.0.0.1 of its own.
# With an X display ($DISPLAY), it opens ACT!'s contact view in a window for the user; without
# one, the ACT! stand-in hosts the control headless: it verifies a contact and a batch, goes
# through the pages, a chooser, a tool-tip, the About box and the Feedback window, and saves
# pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
usage: scripts/run.sh
Builds the system in build/release, installs it under /usr/local (with sudo unless you are
root), sets it up for you with pellumar-user-setup and runs it with pellumar-demo: in a window on
the X display ($DISPLAY), else as the headless demo, whose pictures go to build/demo/.
  -h, --help  show this usage
USAGE
}
source scripts/command-line.sh
source scripts/as-root.sh
take_no_arguments "$@"

jobs=$(nproc)
source scripts/build-options.sh

# The system alone, without its tests and benchmarks (scripts/test.sh builds those in build/test).
prefix=/usr/local
cmake -S . -B build/release -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DPELLUMAR_TESTS=OFF -DPELLUMAR_BENCH=OFF "${build_options[@]}" \
  >/dev/null
cmake --build build/release -j"$jobs"
as_root cmake --install build/release >/dev/null

bin=$prefix/bin

# This user's registration, ACT!'s values and contacts, and the tab (each user runs it once).
"$bin/pellumar-user-setup"
views=$("$bin/reg" query 'HKCU\Software\Symantec\ACT!' /v 'NetLinks File Type' |
        sed -n 's/.*REG_SZ[[:space:]]*//p')
echo "$views/0050Pellumar.ctl:"
cat "$views/0050Pellumar.ctl"

if [ -n "${DISPLAY:-}" ]; then
  echo "== Opening ACT!'s contact view on the display $DISPLAY; close the window to end"
  exec "$bin/pellumar-demo"
fi

echo "== Hosting the Pellumar control: showing and verifying contacts, its pages and dialogs"
pictures=$PWD/build/demo
mkdir -p "$pictures"
# Start-up first verifies ACT!'s My Record when no answer for it is saved; settle waits for that.
# What the host prints goes to a file; the batch's summary is taken from it.
played=$pictures/host-output.txt
"$bin/pellumar-demo" --script /dev/stdin >"$played" <<SCRIPT
settle 10000
next
snapshot $pictures/panel-business.png
click cmdVerify
settle 10000
snapshot $pictures/panel-verified.png
click OpAddress(1)
snapshot $pictures/panel-personal.png
click OpAddress(0)
tab SSTab3 "Geo-Demographic Codes"
snapshot $pictures/panel-geo-codes.png
tab SSTab3 Advanced
select ComboActStatusField(0) "User12"
click ComboLookupType(0)
snapshot $pictures/panel-advanced.png
key {Esc}
tab SSTab3 0
hover chkBatch
advance 600
snapshot $pictures/panel-tool-tip.png
click chkBatch
click txtRecordsNumber
key "{End}+{Home}12"
click cmdVerify
settle 60000
print rtbStatus(2)
wheel rtbStatus(2) -2
snapshot $pictures/panel-report.png
click cmdAboutUs
snapshot $pictures/about.png
click btnSysInfo
snapshot $pictures/message-box.png
key {Enter}
click btnOK
click cmdFeedback
snapshot $pictures/feedback.png
click imgTitleClose
close
SCRIPT
summary=$(sed -n 's/^Summary: *//p' "$played")
echo "The demo verified a contact, then a batch of contacts (${summary:-no summary}); pictures of" \
  "the panel and its dialogs are in $pictures."
