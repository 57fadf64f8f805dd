# Starts a private X server (Xvfb) for tests that draw with GL, unless a
# display is already there; fails when Xvfb is missing or does not start.
# The caller stops it with stop_display (for example in its EXIT trap).
VC_XVFB_PID=""

start_display() {
  if [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (scripts/install-deps installs it)" >&2
    return 1
  fi
  local n
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp +extension GLX >/dev/null 2>&1 &
  VC_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${n}" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  return 1
}

stop_display() {
  if [ -n "$VC_XVFB_PID" ]; then
    kill "$VC_XVFB_PID" 2>/dev/null || true
    VC_XVFB_PID=""
  fi
}
