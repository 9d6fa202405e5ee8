#!/usr/bin/env bash
# Installs, with apt-get, what building and testing sendrel needs, when it is
# missing: the C++ toolchain, CMake, Ninja, GoogleTest, Google Benchmark, clang
# (fuzz targets), GNAT 12 (the Ada compiler the platform commands run) and the
# ncurses libraries (the behaviour check of the real-code check links with them).
set -euo pipefail
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in g++ cmake ninja-build make libgtest-dev libgmock-dev libbenchmark-dev gnat-12 clang libclang-rt-14-dev libncurses-dev; do
  have_pkg "$pkg" || need+=("$pkg")
done
if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${need[*]} (run as root, or install them with apt-get)" >&2
  exit 1
fi
echo "installing: ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need[@]}"
