# Starts a private X server (Xvfb) for tests that draw with GL, unless a
# display is already there; fails when Xvfb is missing or does not start.
# The server picks a free display itself (-displayfd), so another X server on
# the machine, seen through lock files or not, never stands in the way, and
# two suites started at once each get their own. The caller stops it with
# stop_display (for example in its EXIT trap).
VC_XVFB_PID=""
VC_XVFB_DIR=""

# How long to wait for the server to report its display: a loaded machine
# (two suites building at once) can take tens of seconds.
VC_XVFB_WAIT=${VC_XVFB_WAIT:-60}

start_display() {
  if [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (scripts/install-deps installs it)" >&2
    return 1
  fi
  VC_XVFB_DIR=$(mktemp -d)
  local fifo="$VC_XVFB_DIR/displayfd"
  mkfifo "$fifo"
  # The server writes the display number it took to file descriptor 3 once
  # it accepts connections. No key repeat (-r): a key whose release comes
  # late on a busy machine would arrive twice.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp +extension GLX -r \
    3>"$fifo" >"$VC_XVFB_DIR/xvfb.log" 2>&1 &
  VC_XVFB_PID=$!
  local number=""
  # The read ends with the number's line, or with end of file when the server
  # dies before it reports one; the time-out covers a server that hangs.
  read -r -t "$VC_XVFB_WAIT" number <"$fifo" || true
  if [ -z "$number" ] || ! kill -0 "$VC_XVFB_PID" 2>/dev/null; then
    echo "Xvfb did not start within $VC_XVFB_WAIT s:" >&2
    cat "$VC_XVFB_DIR/xvfb.log" >&2
    stop_display
    return 1
  fi
  export DISPLAY=":$number"
  echo "X display $DISPLAY (Xvfb, pid $VC_XVFB_PID)"
}

stop_display() {
  if [ -n "$VC_XVFB_PID" ]; then
    kill "$VC_XVFB_PID" 2>/dev/null || true
    wait "$VC_XVFB_PID" 2>/dev/null || true
    VC_XVFB_PID=""
  fi
  if [ -n "$VC_XVFB_DIR" ]; then
    rm -rf "$VC_XVFB_DIR"
    VC_XVFB_DIR=""
  fi
}
