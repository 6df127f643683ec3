# Sourced by the benchmark scripts (through runs.sh) and by the scripts that need tovrel-patch:
#
#   bench_build ROOT TARGET...      builds the named targets (Release) in build/bench under the
#                                   repository ROOT, saying so, and prints the build folder

bench_build() {
  local root=$1 build=$1/build/bench
  shift
  echo "building $* (Release) in $build" >&2
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target "$@" >/dev/null
  echo "$build"
}
