# Sourced by the scripts that use ostrand.exe as a person does. Takes the
# script's arguments (OSTRAND_EXE WINDOW_PROBE_EXE ARTIFACTS_DIR) and
# $session, the script's name in its messages; exits 77 (skipped) without
# the Wine prefix and display of scripts/with-throwaway-wine. Leaves an
# empty installation folder in $install, removed at the end with the
# settings the program wrote, and the helpers that find and wait for
# windows.

program=$1
probe_exe=$2
artifacts=$3
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "$session: no Wine prefix or display; run under scripts/with-throwaway-wine"
  exit 77
fi

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png
install=$(mktemp -d "${TMPDIR:-/tmp}/ostrand-$session.XXXXXX")
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  wine reg delete 'HKCU\Software\Kestrova' /f >/dev/null 2>&1 || true
  wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Tarnwell /f >/dev/null 2>&1 || true
  rm -rf "$install"
}
trap cleanup EXIT

# A picture of the whole screen is kept beside the message.
fail() {
  echo "$session: FAILED: $*"
  import -window root "$artifacts/$session-failure.png" 2>/dev/null || true
  exit 1
}
step() { echo "$session: $SECONDS s: $*"; }

probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }
# Controls are found by the names in the windows' table of control ids.
# The line of the control of window class $1 named $2 (see window_probe).
control() { probe child "$1" "$2"; }
field() { cut -f "$1" <<<"$2"; }
top_visible() { [ "$(probe top "$1" | cut -d' ' -f1)" = 1 ]; }
top_hidden() { ! top_visible "$1"; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
# Retries a command for up to $1 seconds.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
