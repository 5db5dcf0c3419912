#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source and script file of the project starts with its licence line (after the shebang
# where there is one), so a file added later without it is caught here.
#
#   check_licence_lines.sh SOURCE_DIR
#
# The files are those git tracks; outside a git checkout (an unpacked tarball), those on disk
# but the build folders.
set -euo pipefail

source_dir=${1:?usage: check_licence_lines.sh SOURCE_DIR}
cd "$source_dir"

licence='SPDX-License-Identifier: MIT'

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z
  else
    find . \( -path './build*' -o -path ./.git -o -name __pycache__ \) -prune -o -type f -printf '%P\0'
  fi
}

# is_source PATH: C++, resource scripts, CMake, shell and Python by name; any other file that
# starts with a shebang is a script too.
is_source() {
  case $1 in
    *.cpp | *.hpp | *.h | *.rc | *.rc.in | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py)
      return 0 ;;
  esac
  [ "$(head -c 2 "$1")" = '#!' ]
}

# has_licence_line PATH: the first line, or the second after a shebang, is the licence comment.
has_licence_line() {
  local first second
  { IFS= read -r first || true; IFS= read -r second || true; } <"$1"
  [[ $first == '#!'* ]] && first=$second
  [[ $first == "// $licence" || $first == "# $licence" ]]
}

checked=0
missing=()
while IFS= read -r -d '' path; do
  [ -f "$path" ] && is_source "$path" || continue
  checked=$((checked + 1))
  has_licence_line "$path" || missing+=("$path")
done < <(list_files)

if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: these files do not start with \"$licence\" (after the shebang, if any):" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "PASS: $checked source and script files carry \"$licence\""
