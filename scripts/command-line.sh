# The command line of the scripts, sourced by each after it defines usage(), which prints its usage
# on standard output: -h and --help show the usage (exit 0); an option or argument the script does
# not take is refused with the usage on standard error (exit 2), before the script does anything.

# Says MESSAGE and the usage on standard error and exits 2.
bad_command_line() {
  echo "${0##*/}: $1" >&2
  usage >&2
  exit 2
}

# For a script that takes no arguments: checks its arguments ("$@").
take_no_arguments() {
  local argument
  for argument; do
    case $argument in
      -h | --help) usage; exit 0 ;;
      -*) bad_command_line "unknown option $argument" ;;
      *) bad_command_line "unexpected argument $argument" ;;
    esac
  done
}
