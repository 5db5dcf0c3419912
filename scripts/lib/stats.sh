# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The one place the benchmarks sum up repeated measurements (sourced, not run).

# median_of: reads numbers, one a line, and prints "MEDIAN LOWEST HIGHEST"; the median of an
# even count is the mean of the middle two. Returns 1 and prints nothing when there are none.
median_of() {
  sort -g | awk '{ v[NR] = $1 }
    END {
      if (NR == 0) exit 1
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.15g %.15g %.15g\n", m, v[1], v[NR]
    }'
}
