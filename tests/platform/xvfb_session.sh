# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the real game under a virtual X display: a work folder, Xvfb on
# a free display (DISPLAY exported), and a clean-up at exit that ends the game ($game_pid, when
# set) and Xvfb and removes the work folder. Sets work, xvfb_pid and game_pid. XVFB_SCREEN
# (default 1280x1024x24) is the virtual screen. The game prints its start-up marks to stderr
# (PLOKS_STARTUP_MARKS), and the scripts wait on them rather than for fixed times.
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# The number comes once the server listens; on a busy machine it may take a while longer to
# answer, and a game that cannot open the display then (rightly) ends. Wait until it answers.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export PLOKS_STARTUP_MARKS=1
# The renderer answer the game keeps goes into the work folder, never the player's own cache.
export XDG_CACHE_HOME=$work/cache

wait_for() {  # wait_for SECONDS COMMAND...: true once the command succeeds
  local tries=$(( $1 * 10 )); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Waits (up to 60 s: a sanitizer build on a busy machine) until the game ($game_pid) has written
# its start-up mark $1 ("logo": the first picture is up; "ready": the menus are made and the frame
# loop starts) into its stderr file $2; calls the script's fail when the game ends first or the
# mark never comes.
wait_for_mark() {
  for _ in $(seq 600); do
    grep -q "^ploks: mark $1 " "$2" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its mark $1"
    sleep 0.1
  done
  fail "the game gave no mark $1 within 60 s"
}

# Waits (up to 10 s) for the window titled exactly $1 while the game ($game_pid) runs and sets
# window; calls the script's fail when the game ends first or no such window opens.
find_window() {
  window=""
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
    window=$(xdotool search --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no window titled $1"
}

# Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(XEvent)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
ev = XEvent()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = int(sys.argv[1])
ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, ev.xclient.window, 0, 0, ctypes.byref(ev))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

