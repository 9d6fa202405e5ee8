#!/usr/bin/env bash
# Runs sendrel on the shipped example. Until the example exists it only says so.
set -euo pipefail
build=${1:-build}
if [ ! -d examples/subsystem ]; then
  echo "no example yet"
  "$build/bin/sendrel" -Effort_Only || true
  exit 0
fi
