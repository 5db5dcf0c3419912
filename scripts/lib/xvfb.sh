# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The one way the scripts and tests start an X server of their own (sourced, not run).
#
# Needs: Xvfb (xvfb) and xdpyinfo (x11-utils).

# xvfb_start DIR: a private Xvfb, 1280x1024 at 24 bits, on a display number that Xvfb picks
# itself among the free ones (-displayfd), so that a stale lock of an earlier run or another
# program's server never gets in the way; its log is DIR/xvfb.log. Sets server_pid and exports
# DISPLAY once the server answers. Returns 1, with the log on stderr, when it does not answer
# within 5 s; server_pid then names the server if it still runs, for the caller to stop.
xvfb_start() {
  local dir=$1 number="" _
  # Made here, as the server's shell may open it only after the first look below.
  : >"$dir/display"
  # -noreset: the server does not start over when its last client leaves (the xdpyinfo below),
  # so the next client never meets it in the middle of that.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 50); do
    if ! kill -0 "$server_pid" 2>/dev/null; then
      server_pid=""
      break
    fi
    number=$(tr -d ' \n' 2>/dev/null <"$dir/display" || true)
    if [[ -n $number ]] && xdpyinfo -display ":$number" >/dev/null 2>&1; then
      export DISPLAY=":$number"
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start within 5 s; its log:" >&2
  cat "$dir/xvfb.log" >&2
  return 1
}
