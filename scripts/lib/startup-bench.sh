# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by scripts/bench-startup and scripts/bench-startup-instructions (sourced, not run):
# installs what they need, builds the yardsticks in bench/startup and starts a private Xvfb.

# install_missing PACKAGE... : apt-get installs the packages that are not installed yet.
install_missing() {
  local package missing=() sudo_cmd=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# build_yardsticks DIR : builds bench/startup (bare_window, plain_window, the probes) into DIR.
build_yardsticks() {
  cmake -S bench/startup -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$1" -j2 >/dev/null
}

# start_private_xvfb LOG : starts Xvfb on a free display from a high range that fixed-number
# scripts avoid; sets DISPLAY and xvfb_pid. The caller ends it (stop_private_xvfb).
start_private_xvfb() {
  local number
  DISPLAY=
  xvfb_pid=
  for number in $(seq 140 240); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp 2>"$1" &
    xvfb_pid=$!
    for _ in $(seq 100); do
      xdpyinfo -display ":$number" >/dev/null 2>&1 && { DISPLAY=":$number"; break; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$DISPLAY" ] && break
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  [ -n "$DISPLAY" ] || { echo "Xvfb did not start:" >&2; cat "$1" >&2; return 1; }
  export DISPLAY
}

stop_private_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
