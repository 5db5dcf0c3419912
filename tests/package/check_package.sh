#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what Morvane puts on a user's machine.
#
#   check_package.sh CHECK SOURCE_DIR BUILD_DIR MORVANE CMAKE CPACK VERSION [CONFIG]
#
#   metadata  the desktop entry and the AppStream metainfo pass their validators, the manual
#             page renders without a warning, and the metainfo, the changelog, the manual page
#             and the Windows version record all name the project's VERSION
#   install   `cmake --install` lays out exactly the expected files, and the desktop entry
#             gives the editor one file of the state files' type
#   deb       `cpack -G DEB` builds a package with the right control fields and contents, the
#             editor unpacked from it opens its main window on a private Xvfb, and the desktop
#             unpacked from it (its MIME and desktop databases made in a fresh home) gives
#             state files the package's type and opens them with Morvane
#   lintian   the package that `cpack -G DEB` builds draws no error and no warning from lintian
set -euo pipefail

if [ $# -lt 7 ]; then
  echo "usage: $0 metadata|install|deb|lintian SOURCE_DIR BUILD_DIR MORVANE CMAKE CPACK VERSION [CONFIG]" >&2
  exit 2
fi
check=$1 source_dir=$2 build_dir=$3 morvane=$4 cmake=$5 cpack=$6 version=$7 config=${8:-}

app_id=net.example.Morvane
summary="Edits the REW Save States for Tavrel"
maintainer="Brenwick <brenwick@example.net>"
sizes=(16x16 32x32 48x48 64x64 128x128)
mime_type=application/x-rew-state
mime_icon=application-x-rew-state
mime_icon_sizes=(32x32 64x64 128x128)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
  done
}

# The regular files an installation holds, relative to its prefix.
expected_files() {
  echo bin/morvane
  echo "share/applications/$app_id.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  local size
  for size in "${sizes[@]}"; do echo "share/icons/hicolor/$size/apps/$app_id.png"; done
  echo "share/mime/packages/$app_id.xml"
  for size in "${mime_icon_sizes[@]}"; do echo "share/icons/hicolor/$size/mimetypes/$mime_icon.png"; done
  echo share/man/man1/morvane.1.gz
  echo share/doc/morvane/changelog.gz
  echo share/doc/morvane/copyright
}

# same_list WHAT EXPECTED ACTUAL: both sorted, one path a line.
same_list() {
  if [ "$2" != "$3" ]; then
    echo "$1 differ from what is expected (-expected +actual):" >&2
    diff <(echo "$2") <(echo "$3") >&2 || true
    exit 1
  fi
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvane-package.XXXXXX")
server_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

config_args=()
[ -z "$config" ] || config_args=(--config "$config")

check_metadata() {
  need desktop-file-validate appstreamcli
  local resources=$source_dir/src/resources
  # Both tools fail on errors; appstreamcli also on warnings, never on infos or pedantic notes.
  desktop-file-validate "$resources/$app_id.desktop" ||
    fail "desktop-file-validate rejects $app_id.desktop"
  appstreamcli validate --no-net "$resources/$app_id.metainfo.xml" ||
    fail "appstreamcli rejects $app_id.metainfo.xml"
  check_man_page "$build_dir/docs/morvane.1"
  check_version_everywhere
}

# check_man_page FILE: groff and man render it without a single warning.
check_man_page() {
  need groff man
  local page=$1 warnings
  [ -f "$page" ] || fail "no manual page at $page"
  warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff cannot render $page: $warnings"
  [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
    fail "man cannot render $page: $warnings"
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
}

# The newest release everywhere it is written down is the project's version, of the same date.
check_version_everywhere() {
  local metainfo=$source_dir/src/resources/$app_id.metainfo.xml release heading date
  release=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo") ||
    fail "$app_id.metainfo.xml lists no release"
  [[ $release == "<release version=\"$version\" "* ]] ||
    fail "the newest release in $app_id.metainfo.xml is not $version: $release"
  date=${release##*date=\"}
  date=${date%\"}
  heading=$(grep -m1 '^## \[' "$source_dir/CHANGELOG.md") || fail "CHANGELOG.md names no release"
  [ "$heading" = "## [$version] - $date" ] ||
    fail "the newest entry of CHANGELOG.md is \"$heading\", not \"## [$version] - $date\""
  grep -q "^\.TH MORVANE 1 $date \"Morvane $version\" " "$build_dir/docs/morvane.1" ||
    fail "the manual page is not that of Morvane $version of $date: $(grep '^\.TH' "$build_dir/docs/morvane.1")"
  local rc=$build_dir/src/app/morvane.rc numbers
  numbers=$(sed 's/\./,/' <<<"$version"),0,0
  grep -qx "FILEVERSION $numbers" "$rc" && grep -qx "PRODUCTVERSION $numbers" "$rc" &&
    grep -q "VALUE \"ProductVersion\", \"$version\"" "$rc" ||
    fail "the Windows version record does not carry $version: $(grep -i version "$rc")"
}

# check_desktop_entry FILE: the editor is given one local file, of the state files' type.
check_desktop_entry() {
  local entry=$1
  grep -qx 'Exec=morvane %f' "$entry" || fail "Exec of $entry is not \"morvane %f\""
  grep -qx "MimeType=$mime_type;" "$entry" || fail "MimeType of $entry is not \"$mime_type;\""
  grep -qxF "Comment=$summary" "$entry" || fail "Comment of $entry is not \"$summary\""
  grep -qx "Icon=$app_id" "$entry" || fail "Icon of $entry is not the installed icon $app_id"
}

check_install() {
  need file
  [ -x "$morvane" ] || fail "morvane is not built: $morvane"
  local root=$scratch/root
  "$cmake" --install "$build_dir" --prefix "$root" "${config_args[@]}" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

  same_list "installed files" "$(expected_files | sort)" \
    "$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort)"

  [ -x "$root/bin/morvane" ] || fail "bin/morvane is not executable"
  [[ $(file -b "$root/bin/morvane") == ELF*executable* ]] || fail "bin/morvane is not an ELF program"
  local size description
  for size in "${sizes[@]}"; do
    description=$(file -b "$root/share/icons/hicolor/$size/apps/$app_id.png")
    [[ $description == "PNG image data, ${size/x/ x }, "* ]] ||
      fail "the $size icon is not a $size PNG: $description"
  done
  for size in "${mime_icon_sizes[@]}"; do
    description=$(file -b "$root/share/icons/hicolor/$size/mimetypes/$mime_icon.png")
    [[ $description == "PNG image data, ${size/x/ x }, "* ]] ||
      fail "the $size icon of $mime_type is not a $size PNG: $description"
  done
  check_desktop_entry "$root/share/applications/$app_id.desktop"
}

# build_deb: cpack's package of the build, in $deb; its architecture in $arch.
build_deb() {
  need dpkg-deb dpkg-shlibdeps
  [ -x "$morvane" ] || fail "morvane is not built: $morvane"
  local out=$scratch/out
  (cd "$build_dir" && "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" \
    ${config:+-C "$config"}) >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
  arch=$(dpkg --print-architecture)
  deb=$out/morvane_${version}_$arch.deb
  [ -f "$deb" ] || { ls -l "$out" >&2; fail "cpack made no morvane_${version}_$arch.deb"; }
  echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
}

check_deb() {
  need file Xvfb xdpyinfo xdotool timeout
  local arch deb
  build_deb
  dpkg-deb --info "$deb"

  local field expected value
  while IFS='|' read -r field expected; do
    value=$(dpkg-deb --field "$deb" "$field")
    [ "$value" = "$expected" ] || fail "$field is \"$value\", expected \"$expected\""
  done <<EOF
Package|morvane
Version|$version
Architecture|$arch
Maintainer|$maintainer
Section|utils
Recommends|qt6-wayland
EOF
  value=$(dpkg-deb --field "$deb" Description)
  [ "${value%%$'\n'*}" = "$summary" ] || fail "the package's summary is not \"$summary\""
  local depends
  depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  for value in libqt6widgets6 qt6-qpa-plugins libc6; do
    grep -qx "$value" <<<"$depends" || fail "Depends lacks $value"
  done
  # Wayland support is optional: the X11 plugin is enough to open a window.
  ! grep -qx qt6-wayland <<<"$depends" || fail "Depends has qt6-wayland, which is only recommended"

  dpkg-deb --contents "$deb" >"$scratch/contents"
  same_list "files in the package" "$(expected_files | sed 's|^|./usr/|' | sort)" \
    "$(awk '/^-/ { print $6 }' "$scratch/contents" | sort)"
  grep -q '^-rwxr-xr-x root/root .* \./usr/bin/morvane$' "$scratch/contents" ||
    fail "./usr/bin/morvane is not an executable owned by root: $(grep /morvane$ "$scratch/contents")"

  local root=$scratch/root
  dpkg-deb -x "$deb" "$root"
  [[ $(file -b "$root/usr/bin/morvane") == *", stripped"* ]] || fail "usr/bin/morvane is not stripped"
  check_desktop_entry "$root/usr/share/applications/$app_id.desktop"

  check_file_type "$root/usr/share"

  # The unpacked editor has to find its libraries and the xcb platform plugin on this system.
  xvfb_start "$scratch" || fail "no Xvfb could be started"
  mkdir -m 700 "$scratch/runtime"
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime" \
    "$root/usr/bin/morvane" >"$scratch/morvane.log" 2>&1 &
  app_pid=$!
  if ! timeout 60 xdotool search --sync --onlyvisible --name '^Morvane$' >/dev/null; then
    cat "$scratch/morvane.log" >&2
    fail "the packaged morvane opened no window named Morvane on $DISPLAY"
  fi
  kill -0 "$app_pid" 2>/dev/null || fail "the packaged morvane ended after opening its window"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

# check_file_type SHARE: the package's share folder as a user's only data folder, in a fresh
# home, its caches made as Debian's triggers make them: state files have the package's type in
# either case, other files do not, and Morvane's desktop entry opens the type.
check_file_type() {
  need gio update-mime-database update-desktop-database desktop-file-validate appstreamcli
  local share=$1 home=$scratch/home files=$scratch/files name expected type warnings handlers
  mkdir -p "$home/.config" "$files"
  [ ! -e "$share/mime/mime.cache" ] || fail "the package ships a MIME cache"
  [ ! -e "$share/applications/mimeinfo.cache" ] || fail "the package ships a desktop cache"
  desktop-file-validate "$share/applications/$app_id.desktop" ||
    fail "desktop-file-validate rejects the packaged $app_id.desktop"
  appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli rejects the packaged $app_id.metainfo.xml"
  grep -q "<mediatype>$mime_type</mediatype>" "$share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not provide $mime_type"
  # The desktop entry counts only where its Exec, morvane, is found on PATH.
  local -a fresh=(env -i "PATH=${share%/share}/bin:$PATH" "HOME=$home" "XDG_DATA_HOME=$share"
    "XDG_CONFIG_HOME=$home/.config" XDG_DATA_DIRS=/usr/share GIO_USE_VFS=local)
  warnings=$("${fresh[@]}" update-mime-database "$share/mime" 2>&1) ||
    fail "update-mime-database failed: $warnings"
  [ -z "$warnings" ] || fail "update-mime-database warns: $warnings"
  "${fresh[@]}" update-desktop-database "$share/applications" || fail "update-desktop-database failed"
  head -c 40579 /dev/zero >"$files/castle.st0"
  for name in CASTLE.ST9 castle.st5 castle.sav castle.st; do cp "$files/castle.st0" "$files/$name"; done
  while read -r name expected; do
    type=$("${fresh[@]}" gio info -a standard::content-type "$files/$name" |
      sed -n 's/^ *standard::content-type: //p')
    echo "$name: $type"
    if [ "$expected" = yes ]; then
      [ "$type" = "$mime_type" ] || fail "gio gives $name the type \"$type\", not $mime_type"
    else
      [ "$type" != "$mime_type" ] || fail "gio gives $name the type $mime_type"
    fi
  done <<'TYPES'
castle.st0 yes
CASTLE.ST9 yes
castle.st5 yes
castle.sav no
castle.st no
TYPES
  handlers=$("${fresh[@]}" gio mime "$mime_type" 2>&1) || fail "gio mime $mime_type failed: $handlers"
  echo "$handlers"
  grep -q "^[[:space:]]*$app_id\.desktop\$" <<<"$handlers" ||
    fail "gio mime $mime_type does not list $app_id.desktop"
}

# Debian's own checker, with its default profile: not one error (E:) or warning (W:) line.
check_lintian() {
  need lintian
  local arch deb status=0
  build_deb
  lintian --version
  lintian "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
  cat "$scratch/lintian.log"
  ! grep -q '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"
  [ "$status" -eq 0 ] || fail "lintian ended with status $status"
}

case $check in
  metadata) check_metadata ;;
  install) check_install ;;
  deb) check_deb ;;
  lintian) check_lintian ;;
  *) echo "unknown check: $check" >&2; exit 2 ;;
esac
echo "PASS: $check"
