#!/usr/bin/env bash
# Runs sendrel on the shipped example (examples/): copies the example subsystem
# and its policy home to a scratch folder, compiles the view, runs sendrel
# three times and shows the logs and a unified diff of every ".new" file
# against its source. The copied view is put under version control first.
# When sendrel wrote ".new" files, the view with those
# files in place of their sources must still compile.
#
#   scripts/demo.sh [BUILD_DIR]      (make demo)
#
# DEMO_OUTPUT=folder puts the copy and the logs (run-1.log ...) there and
# keeps them; otherwise a fresh folder from mktemp is used and removed at
# the end unless DEMO_KEEP=1.
set -euo pipefail

build=${1:-build}
build=$(cd "$build" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$build/bin

for program in sendrel compile cmvc_control; do
  if [ ! -x "$bin/$program" ]; then
    echo "demo: $bin/$program is missing; build first (make build)" >&2
    exit 1
  fi
done

if [ -n "${DEMO_OUTPUT:-}" ]; then
  scratch=$DEMO_OUTPUT
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/sendrel-demo.XXXXXX")
  if [ "${DEMO_KEEP:-0}" != 1 ]; then
    trap 'rm -rf "$scratch"' EXIT
  fi
fi

section() { printf '\n==== %s\n' "$*"; }

# The example, without anything an earlier compile may have left in it.
cp -R "$root/examples/subsystem" "$scratch/"
cp -R "$root/examples/policy_home" "$scratch/"
find "$scratch/subsystem" -name .Darozavo -prune -exec rm -rf {} +
find "$scratch/subsystem" -name '*.new' -exec rm -f {} +
view=$scratch/subsystem/demo.ss/demo.wrk

# sendrel starts the environment's commands (compile, check_out, ...) from
# PATH; the policy home holds the configuration policy the repairs follow.
export PATH="$bin:$PATH"
export OV_HOME="$scratch/policy_home"
unset OV_CONFIG_POLICY_DIR ZUVE_PREFIX_LAYOUT ZUVE_PREFIX_DATE_FORMAT ZUVE_PREFIX_TIME_FORMAT || true
cd "$scratch"

section "compile $view"
compile "$view"
echo "all units compiled"

# A controlled view, as in a real project: every unit checked in at version 1
# (read only); sendrel checks units out only when asked to replace them.
section "cmvc_control (version control for every unit)"
find "$view" -name '*.[12].ada' -print0 | sort -z | xargs -0 cmvc_control -note "example"

repairs=(
  -Name_Nested_Loops -Add_Loop_Name_To_Exit -Add_Parameter_Modes
  -Name_Parameter_Associations -Name_Aggregate_Associations -Name_Instance_Associations
  -Replace_Case_Others -Add_Short_Circuits -Expand_Multi_Name_Declarations
  -Expand_Multi_Name_Withs -Remove_Unwanted_Pragmas
)
use_clause_repairs=(-Qualify_References -Add_Operator_Renames -Remove_Use_Clauses)

run_sendrel() {
  local log=$1
  shift
  section "sendrel $*"
  local status=0
  sendrel "$@" >"$scratch/$log" 2>&1 || status=$?
  cat "$scratch/$log"
  echo "(sendrel exit status $status; log in $scratch/$log)"
}

# 1. What the repairs would change, without changing anything.
run_sendrel run-1.log -Effort_Only -Announce_Updates "${repairs[@]}" "$view"
# 2. The same repairs, written to ".new" files beside the sources.
run_sendrel run-2.log -Announce_Updates "${repairs[@]}" "$view"

section "changes (.new files against their sources)"
mapfile -t new_files < <(find "$view" -name '*.new' | sort)
if [ ${#new_files[@]} -eq 0 ]; then
  echo "(no .new files: nothing was changed)"
else
  for new in "${new_files[@]}"; do
    diff -u "${new%.new}" "$new" || true
  done
  section "compile the repaired units"
  repaired=$scratch/repaired/demo.ss/demo.wrk
  mkdir -p "$scratch/repaired/demo.ss"
  cp -R "$view" "$scratch/repaired/demo.ss/"
  find "$repaired" -name .Darozavo -prune -exec rm -rf {} +
  for new in "${new_files[@]}"; do
    relative=${new#"$view"/}
    mv -f "$repaired/$relative" "$repaired/${relative%.new}"
  done
  if compile "$repaired"; then
    echo "the repaired units compile"
  else
    echo "demo: the repaired units do not compile" >&2
    exit 1
  fi
fi

# 3. Taking the use clauses out needs qualified references and operator
# renames, and no other repair in the same run.
run_sendrel run-3.log -Effort_Only -Announce_Updates "${use_clause_repairs[@]}" "$view"

if [ -n "${DEMO_OUTPUT:-}" ] || [ "${DEMO_KEEP:-0}" = 1 ]; then
  echo
  echo "demo files kept in $scratch"
fi
