# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The one way the scripts install Debian packages (sourced, not run).

# install_missing PACKAGE... : installs with apt-get, through sudo when not root, those of the
# packages that are not installed yet, and says which; does nothing when all are there.
install_missing() {
  local package missing=() sudo_cmd=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}
