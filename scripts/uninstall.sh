#!/usr/bin/env bash
# Removes the Pellumar install under a prefix (/usr/local, where scripts/run.sh installs, unless
# --prefix names another): every file that the install's record (share/pellumar/installed-files.txt
# under the prefix) lists, the version and settings files the control makes in its program folder,
# then the system's own folders (share/pellumar and those below it) that are left empty. It needs
# neither the build tree nor the clone's other files; it removes nothing at all when the record
# names a file outside the prefix. Root's rights (sudo unless you are root) are asked for only
# where the prefix's folders are not yours to change.
# With --user-data it first removes the calling user's own data as well (pellumar-user-setup
# --remove: the Pellumar tab, the registry, ACT!'s contacts and the Pellumar folder of the
# documents folder). Other users of the machine remove theirs with pellumar-user-setup --remove
# before the system goes.
set -euo pipefail
scripts=$(dirname -- "$0")

usage() {
  cat <<'USAGE'
usage: scripts/uninstall.sh [--prefix PREFIX] [--user-data]
Removes the Pellumar install under PREFIX (default /usr/local): the files its record
PREFIX/share/pellumar/installed-files.txt lists, and the emptied folders of share/pellumar.
  --prefix PREFIX  the install's prefix, as given to cmake --install
  --user-data      first remove your own Pellumar data (pellumar-user-setup --remove)
  -h, --help       show this usage
USAGE
}
source "$scripts/command-line.sh"
source "$scripts/as-root.sh"

prefix=/usr/local
user_data=false
while [ $# -gt 0 ]; do
  case $1 in
    --prefix)
      [ $# -ge 2 ] && [ -n "$2" ] || bad_command_line "--prefix needs a folder"
      prefix=$2
      shift
      ;;
    --user-data) user_data=true ;;
    -h | --help) usage; exit 0 ;;
    -*) bad_command_line "unknown option $1" ;;
    *) bad_command_line "unexpected argument $1" ;;
  esac
  shift
done

data=$prefix/share/pellumar
record=$data/installed-files.txt
if [ ! -f "$record" ]; then
  echo "uninstall.sh: $prefix holds no Pellumar install: $record is missing." >&2
  exit 1
fi
real_prefix=$(realpath -e -- "$prefix")

# The recorded files, each checked to lie inside the prefix, its links followed, before anything
# goes; and those the control makes beside its library.
refuse() {
  echo "uninstall.sh: $record names $1, which lies outside $prefix; nothing was removed." >&2
  exit 1
}
files=()
while IFS= read -r entry || [ -n "$entry" ]; do
  [ -n "$entry" ] || continue
  case "/$entry/" in
    //* | */../* | */./*) refuse "$entry" ;;
  esac
  file=$prefix/$entry
  case "$(realpath -m -- "$(dirname -- "$file")")/" in
    "$real_prefix"/*) ;;
    *) refuse "$entry" ;;
  esac
  files+=("$file")
  if [[ $entry == */Quenlor/Pellumar/libpellumar.so ]]; then
    files+=("${file%/*}/PellumarVer.xml" "${file%/*}/PellumarConfigDef.xml")
  fi
done <"$record"

if $user_data; then
  setup=$prefix/bin/pellumar-user-setup
  if [ ! -x "$setup" ]; then
    echo "uninstall.sh: $setup is not installed; your data stays, and so does the install." >&2
    exit 1
  fi
  "$setup" --remove
fi

# The files that are there, and every folder from each one's up to share/pellumar, when the file
# lies below it. Root's rights are used only where a folder that changes is not the caller's to
# change.
present=()
folders=()
remover=()
[ -w "$data" ] || remover=(as_root)
for file in "${files[@]}"; do
  [ -e "$file" ] || [ -L "$file" ] || continue
  present+=("$file")
  folder=$(dirname -- "$file")
  [ -w "$folder" ] || remover=(as_root)
  while [[ $folder == "$data" || $folder == "$data"/* ]]; do
    folders+=("$folder")
    folder=$(dirname -- "$folder")
  done
done
if [ ${#present[@]} -gt 0 ]; then
  "${remover[@]}" rm -f -- "${present[@]}"
fi
"${remover[@]}" rm -f -- "$record"
# What an install that failed half-way staged.
"${remover[@]}" rm -rf -- "$prefix/.pellumar-staging"
# Deepest first, each only when empty.
printf '%s\n' "$data" "${folders[@]}" | sort -u -r | while IFS= read -r folder; do
  "${remover[@]}" rmdir -- "$folder" 2>/dev/null || true
done
echo "Removed the ${#present[@]} files of the Pellumar install in $prefix."
