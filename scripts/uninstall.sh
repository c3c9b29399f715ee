#!/usr/bin/env bash
# scripts/uninstall.sh [--user-data]
# Removes what scripts/run.sh installed: every file that build/release/install_manifest.txt lists
# (and the version and settings files the control makes in its program folder), then the system's
# own folders (share/pellumar and those below it) that are left empty.
# With --user-data it first removes the calling user's own data as well (pellumar-user-setup
# --remove: the Pellumar tab, the registry, ACT!'s contacts and the Pellumar folder of the
# documents folder). Other users of the machine remove theirs with pellumar-user-setup --remove
# before the system goes.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
manifest=build/release/install_manifest.txt

usage() { echo "usage: scripts/uninstall.sh [--user-data]"; }
user_data=false
case "${1:-}" in
  "") ;;
  --user-data) user_data=true ;;
  -h | --help) usage; exit 0 ;;
  *) echo "uninstall.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
esac
if [ ! -f "$manifest" ]; then
  echo "uninstall.sh: $manifest is missing: nothing was installed from this tree" >&2
  exit 1
fi

if $user_data; then
  setup=$(grep -m1 '/pellumar-user-setup$' "$manifest" || true)
  if [ -z "$setup" ] || [ ! -x "$setup" ]; then
    echo "uninstall.sh: pellumar-user-setup is not installed; the user's data stays" >&2
    exit 1
  fi
  "$setup" --remove
fi

# The installed files, and those the control makes beside its libraries when it may write there.
installed=()
while IFS= read -r file || [ -n "$file" ]; do
  installed+=("$file")
  if [[ $file == */Quenlor/Pellumar/libpellumar.so ]]; then
    installed+=("${file%/*}/PellumarVer.xml" "${file%/*}/PellumarConfigDef.xml")
  fi
done <"$manifest"
files=()
folders=()
for file in "${installed[@]}"; do
  [ -e "$file" ] || [ -L "$file" ] || continue
  files+=("$file")
  # Every folder from the file's up to share/pellumar, when the file lies below it.
  folder=$(dirname -- "$file")
  while [[ $folder == */share/pellumar || $folder == */share/pellumar/* ]]; do
    folders+=("$folder")
    folder=$(dirname -- "$folder")
  done
done
if [ ${#files[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" rm -f -- "${files[@]}"
fi
# Deepest first, each only when empty.
if [ ${#folders[@]} -gt 0 ]; then
  printf '%s\n' "${folders[@]}" | sort -u -r | while IFS= read -r folder; do
    "${sudo_cmd[@]}" rmdir -- "$folder" 2>/dev/null || true
  done
fi
"${sudo_cmd[@]}" rm -f -- "$manifest"
echo "Removed ${#files[@]} installed files and the emptied folders below share/pellumar."
