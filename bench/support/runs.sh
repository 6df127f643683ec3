# Shared by the benchmark scripts (sourced, not run): timing commands in alternating runs,
# their medians, and the table they print. Figures only; nothing here fails on speed.
#
#   bench_begin ROOT                makes $scratch, a scratch folder removed on exit, on the disk
#                                   the repository ROOT is on (a memory file system would make
#                                   every flush free): under ROOT/build, or $BENCH_SCRATCH
#   bench_run LABEL COMMAND...      runs COMMAND once (output discarded) and records its wall
#                                   time, processor time (user and system) and peak memory
#                                   (maximum resident set) under LABEL
#   bench_table SIZE REFERENCE LABEL...
#                                   one row per LABEL: median wall time, its ratio to the
#                                   median of REFERENCE, median processor time, median peak
#                                   memory, its ratio to SIZE (n/a when SIZE is 0)
#   bench_size FILE                 bytes of FILE, following symbolic links
#   bench_load                      the load averages of the last 1, 5 and 15 minutes
#   bench_require COMMAND PACKAGE   stops with a message naming the Debian package to install
#   bench_build ROOT TARGET...      (from build.sh) builds targets in build/bench, prints the folder
#
# Wall times come from the clock in nanoseconds, so a command of a few milliseconds is timed
# as well as a long one; a ratio whose reference is 0 prints as "n/a".

declare -A bench_wall=() bench_cpu=() bench_peak=()
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

bench_require() {
  if ! command -v "$1" >/dev/null; then
    echo "$1 is not installed (Debian: $2); this benchmark installs nothing itself" >&2
    exit 1
  fi
}
bench_require /usr/bin/time time

bench_size() {
  stat -L -c %s "$1"
}

bench_load() {
  cut -d' ' -f1-3 /proc/loadavg
}

bench_run() {
  local label=$1 start end peak user system
  shift
  start=$(date +%s%N)
  if ! /usr/bin/time -o "$scratch/.time" -f '%M %U %S' "$@" >/dev/null 2>"$scratch/.error"; then
    echo "$label failed: $*" >&2
    cat "$scratch/.error" >&2
    exit 1
  fi
  end=$(date +%s%N)
  bench_wall[$label]+="$(((end - start) / 1000)) "
  read -r peak user system < <(tail -n 1 "$scratch/.time")
  bench_peak[$label]+="$peak "
  bench_cpu[$label]+="$(awk -v u="$user" -v s="$system" 'BEGIN { print (u + s) * 1000 }') "
}

# The median of the numbers in $1 (separated by spaces); 0 when there are none.
bench_median() {
  tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 }
    END { if (NR == 0) print 0; else if (NR % 2) print v[(NR + 1) / 2];
          else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# $1 / $2 with two decimals, or "n/a" when $2 is 0.
bench_ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f\n", a / b }'
}

bench_table() {
  local size=$1 reference=$2 label wall cpu peak
  shift 2
  local reference_wall
  reference_wall=$(bench_median "${bench_wall[$reference]}")
  printf '  %-40s %10s %8s %8s %10s %8s\n' "" "median ms" "ratio" "cpu ms" "peak MiB" "/ size"
  for label in "$@"; do
    wall=$(bench_median "${bench_wall[$label]}")
    cpu=$(bench_median "${bench_cpu[$label]}")
    peak=$(bench_median "${bench_peak[$label]}")
    printf '  %-40s %10.1f %8s %8.0f %10.1f %8s\n' "$label" "$(awk -v u="$wall" 'BEGIN { print u / 1000 }')" \
      "$(bench_ratio "$wall" "$reference_wall")" "$cpu" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" \
      "$(bench_ratio "$((${peak%.*} * 1024))" "$size")"
  done
  echo "  (ratio: to the median of \"$reference\"; cpu: user and system, at a 10 ms grain$(
    [ "$size" -gt 0 ] && echo "; / size: peak memory over $size bytes"))"
}

# Forgets every figure recorded so far, for the next font.
bench_reset() {
  bench_wall=()
  bench_cpu=()
  bench_peak=()
}

bench_begin() {
  local parent=${BENCH_SCRATCH:-$1/build}
  mkdir -p "$parent"
  scratch=$(mktemp -d "$parent/bench-scratch.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
}

# The folder of the large real font releases: $FONTS, else bench/out of the repository `root`.
# When it holds none, bench/make-real-fonts makes them first, saying so.
bench_real_fonts() {
  local out=${FONTS:-$1/bench/out}
  if ! compgen -G "$out/*/customer.otf" >/dev/null; then
    echo "no real fonts in $out: making them with bench/make-real-fonts (some minutes)" >&2
    /usr/bin/python3 "$1/bench/make-real-fonts" --out "$out" >&2
  fi
  echo "$out"
}

# The alternating rounds each benchmark makes: $RUNS, else 9.
bench_rounds() {
  echo "${RUNS:-9}"
}
