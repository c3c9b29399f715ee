# Sourced by the scripts that install or remove what only root may write.

# as_root COMMAND...: runs COMMAND with root's rights: as it is when the script runs as root, else
# through sudo. Where sudo is missing, says so and exits 1.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "${0##*/}: $1 needs root's rights, and sudo is not installed: run ${0##*/} as root." >&2
    exit 1
  fi
}
