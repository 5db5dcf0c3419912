# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by scripts/bench-startup and scripts/bench-startup-instructions (sourced, not run):
# builds the yardsticks in bench/startup.

# build_yardsticks DIR : builds bench/startup (bare_window, plain_window, the probes) into DIR.
build_yardsticks() {
  cmake -S bench/startup -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$1" -j2 >/dev/null
}
