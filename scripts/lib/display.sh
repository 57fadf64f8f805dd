# Starts a private X server (Xvfb) for tests that draw with GL, unless a
# display is already there. Stopped when the calling script exits.
start_display() {
  if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then
    return 0
  fi
  local n
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp +extension GLX >/dev/null 2>&1 &
  VC_XVFB_PID=$!
  trap 'kill "$VC_XVFB_PID" 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${n}" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
}
