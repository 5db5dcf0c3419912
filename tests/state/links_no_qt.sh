#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The state library stands alone: nothing it needs from outside comes from Qt.
set -euo pipefail
library=$1
qt_symbols=$(nm --undefined-only "$library" | c++filt | grep -E '\bQ[A-Z][A-Za-z]*::|qt_' || true)
if [ -n "$qt_symbols" ]; then
  echo "$library needs Qt:"
  echo "$qt_symbols" | head -20
  exit 1
fi
echo "$library needs nothing from Qt"
