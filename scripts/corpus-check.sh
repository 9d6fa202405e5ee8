#!/usr/bin/env bash
# The real-code check: runs sendrel's repairs and its rename mode over real
# Ada 95 libraries that Debian ships as source, and asks GNAT whether every
# rewritten unit still compiles.
#
#   scripts/corpus-check.sh [--build DIR] [--corpus NAME]... [--run REGEX]
#                           [--out DIR] [--jobs N] [--expected FILE]
#                           [--corpora FILE] [--renames FILE]
#                           [--cache DIR] [--prepare-only]
#
# For each corpus of tests/corpus/corpora.txt the Debian package is
# downloaded once into DIR/corpus-cache (or the --cache folder; reused when
# present) and its sources become a view (tests/corpus/corpus_view), checked
# to compile: OUT/CORPUS/base/CORPUS.ss/CORPUS.wrk. --prepare-only stops
# there (the benchmark bench/corpus_repair_cost.cpp uses it). Each run
# starts from a fresh copy of that view: compile it, run sendrel (".new"
# files), put the ".new" files in place, compile again. The runs: every
# repair option alone (named after the option; all but
# Replace_Rename_Aliases, which sendrel refuses), "use-set" (the four options
# that take use clauses out), "all" (every repair option) and one
# "rename-LABEL" run per label of tests/corpus/renames.txt. The runs
# "inplace-all", "inplace-use-set" and "inplace-rename-LABEL" (the first two
# labels of a corpus) rewrite a view under version control in place
# (scripts/corpus-inplace.sh says what they check).
#
# One line per (corpus, run): files changed, units broken (compiled before,
# not after), error lines in sendrel's log (ERROR and EXCEPTION lines, plus
# one for a crash, a time-out or a changed source), and for the rename runs
# the lines of code (comments aside) that still hold the old name (after the
# files of a renamed library unit's old name are removed, as its user would). GNAT's
# first message for each broken unit is in OUT/CORPUS/RUN/details.txt, beside
# sendrel's log and the rewritten view.
#
# The behaviour check (scripts/corpus-behaviour.sh, programs listed in
# tests/corpus/behaviour.txt) builds and runs programs of a corpus from its
# base view and again after each run: the last figure of a run's line is the
# number of programs whose output changed or that no longer build ("-" for
# a corpus without programs); what changed is in OUT/CORPUS/RUN/behaviour.txt.
#
# The figures are compared with tests/corpus/expected.txt: the check fails
# (exit 1) when a figure is above its expected value or a run has no expected
# line, and says which lines can be lowered when a figure is below it.
# --corpus and --run select runs (then missing runs are not an error).
# --corpora and --renames name other lists of corpora and rename runs, in the
# formats of tests/corpus/corpora.txt and renames.txt (to try other libraries).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
out=
jobs=
run_filter=
expected=$root/tests/corpus/expected.txt
corpora_file=$root/tests/corpus/corpora.txt
renames_file=$root/tests/corpus/renames.txt
corpora_selected=()
cache=
prepare_only=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --corpus) corpora_selected+=("$2"); shift 2 ;;
    --run) run_filter=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --expected) expected=$2; shift 2 ;;
    --corpora) corpora_file=$(realpath "$2"); shift 2 ;;
    --renames) renames_file=$(realpath "$2"); shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --prepare-only) prepare_only=1; shift ;;
    -h|--help) sed -n '2,45p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "corpus-check: unknown argument $1" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" && pwd)
out=${out:-$build/corpus-check}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cache=${cache:-$build/corpus-cache}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=${jobs:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}

for program in sendrel compile; do
  [ -x "$build/bin/$program" ] || { echo "corpus-check: $build/bin/$program is missing; build first" >&2; exit 2; }
done
[ -x "$build/tests/corpus_view" ] || { echo "corpus-check: $build/tests/corpus_view is missing; build first" >&2; exit 2; }

# Every repair option of sendrel but Replace_Rename_Aliases, which the
# command refuses as no longer supported (with an error, ending the run).
repair_options=(
  Adjust_In_Out_Parameters Reorder_Aggregate_Associations Expand_Multi_Name_Declarations
  Expand_Multi_Name_Withs Move_Representation_Clauses Modify_Renaming Name_Literals
  Name_Nested_Loops Name_Nested_Blocks Name_Parameter_Associations Name_Aggregate_Associations
  Name_Instance_Associations Add_Default_Parameters Add_Parameter_Modes Add_Short_Circuits
  Replace_Case_Others Replace_Case_Ranges Replace_Aggregate_Others Convert_To_Exit_When
  Add_Loop_Name_To_Exit Add_Operator_Renames Qualify_References Add_Explicit_Index_Types
  Make_Anonymous_Array_Types_Explicit Make_Raises_Explicit
  Repair_With_Clauses Alphabetize_Context_Clauses Alphabetize_Rename_Declarations
  Remove_Use_Clauses Remove_Use_Type_Clauses Remove_Unwanted_Pragmas
)
use_set=(-Qualify_References -Add_Operator_Renames -Remove_Use_Clauses -Remove_Use_Type_Clauses)

export PATH="$build/bin:$PATH"
unset OV_CONFIG_POLICY_DIR ZUVE_PREFIX_LAYOUT ZUVE_PREFIX_DATE_FORMAT ZUVE_PREFIX_TIME_FORMAT || true

# ---- the corpora: download, unpack, make and check the base views
corpus_names=()
while read -r name package folders; do
  case $name in ''|'#'*) continue ;; esac
  if [ ${#corpora_selected[@]} -gt 0 ] && [[ ! " ${corpora_selected[*]} " == *" $name "* ]]; then
    continue
  fi
  corpus_names+=("$name")
  unpacked=$cache/$name/unpacked
  if [ ! -f "$cache/$name/.ready" ]; then
    rm -rf "${cache:?}/$name"
    mkdir -p "$cache/$name/deb"
    IFS=, read -r -a packages <<<"$package"
    (cd "$cache/$name/deb" && apt-get download "${packages[@]}" >/dev/null 2>"$cache/$name/download.log") || {
      if [ "$(id -u)" -eq 0 ]; then apt-get update -qq >/dev/null 2>&1 || true; fi
      (cd "$cache/$name/deb" && apt-get download "${packages[@]}" >/dev/null 2>"$cache/$name/download.log")
    } || { cat "$cache/$name/download.log" >&2; echo "corpus-check: cannot download $package" >&2; exit 2; }
    for deb in "$cache/$name"/deb/*.deb; do dpkg-deb -x "$deb" "$unpacked"; done
    touch "$cache/$name/.ready"
  fi
  base=$out/$name/base
  rm -rf "$base"
  mkdir -p "$base"
  read -r -a dirs <<<"$folders"
  sources=()
  for d in "${dirs[@]}"; do sources+=("$unpacked/$d"); done
  "$build/tests/corpus_view" "$base/$name.ss/$name.wrk" "${sources[@]}" >/dev/null
  # Every unit of a corpus must compile before any repair, or a broken unit
  # would be the corpus's fault rather than sendrel's.
  check=$out/$name/base-compiled
  rm -rf "$check"
  cp -R "$base" "$check"
  if ! compile "$check/$name.ss/$name.wrk" >"$out/$name/base-compile.log" 2>&1; then
    cat "$out/$name/base-compile.log" >&2
    echo "corpus-check: corpus $name does not compile as it is" >&2
    exit 2
  fi
  rm -rf "$check"
done < "$corpora_file"
[ "$prepare_only" -eq 0 ] || exit 0

# ---- the behaviour check: the programs of scripts/corpus-behaviour.sh,
# built and run from each base view
for name in "${corpus_names[@]}"; do
  "$root/scripts/corpus-behaviour.sh" before "$name" "$cache/$name/unpacked" "$out/$name/base/$name.ss/$name.wrk" \
    "$out/$name/behaviour" || exit 2
done

# ---- one run: the job that xargs starts (this script with --one)
one_run() {
  local corpus=$1 run=$2
  # In-place runs on a view under version control: their own script.
  if [[ $run == inplace-* ]]; then bash "$root/scripts/corpus-inplace.sh" "$corpus" "$run" || true; return; fi
  local dir=$out/$corpus/$run
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -R "$out/$corpus/base/$corpus.ss" "$dir/"
  cp -R "$root/examples/policy_home" "$dir/policy_home"
  local view=$dir/$corpus.ss/$corpus.wrk
  local mapping=$dir/policy_home/configuration_policy/default_configuration/Kestrix/declaration_mapping
  local args=() old_names=() mapping_lines=()
  case $run in
    use-set) args=("${use_set[@]}") ;;
    all) for o in "${repair_options[@]}"; do args+=("-$o"); done ;;
    rename-*)
      args=(-Rename_Declarations -Remove_Renamed_Declarations)
      : > "$mapping"
      while read -r c label line; do
        case $c in ''|'#'*) continue ;; esac
        [ "$c" = "$corpus" ] && [ "rename-$label" = "$run" ] || continue
        echo "$line" >> "$mapping"
        mapping_lines+=("$line")
        old_names+=("${line%%=>*}")
      done < "$renames_file"
      ;;
    *) args=("-$run") ;;
  esac

  export COMPILE_JOBS=2
  compile "$view" >"$dir/compile-before.log" 2>&1 || true
  (cd "$view/.Darozavo/Compilation" && ls -- *.ali 2>/dev/null | sed 's/\.ali$//' | sort) > "$dir/before.txt"
  (cd "$view" && find . -name '*.ada' -print0 | sort -z | xargs -0 sha1sum) > "$dir/sources.sha1"

  local status=0
  (cd "$dir" && OV_HOME="$dir/policy_home" timeout 600 sendrel "${args[@]}" "$view") >"$dir/sendrel.log" 2>&1 || status=$?
  local errors
  errors=$(grep -cE '^([0-9:]+ )?\*\*\* ' "$dir/sendrel.log" || true)
  : > "$dir/details.txt"
  if [ "$status" -ge 124 ]; then
    errors=$((errors + 1))
    echo "sendrel ended with status $status (crash or time-out)" >> "$dir/details.txt"
  fi
  if ! (cd "$view" && sha1sum --quiet -c "$dir/sources.sha1") >"$dir/sources-check.txt" 2>&1; then
    errors=$((errors + 1))
    { echo "sendrel changed or removed a source file:"; cat "$dir/sources-check.txt"; } >> "$dir/details.txt"
  fi

  # The ".new" files go in place of their sources.
  local changed=0 new target created=()
  while IFS= read -r -d '' new; do
    target=${new%.new}
    [ -f "$target" ] || created+=("$target")
    if [ ! -f "$target" ] || ! cmp -s "$new" "$target"; then changed=$((changed + 1)); fi
    mv -f "$new" "$target"
  done < <(find "$view" -name '*.new' -print0)

  # A renamed library unit is written to files of its new name beside the
  # old ones; as its user would, remove the old file that each new file
  # replaces (the same file name with the old unit name in place of the new).
  local file base old_name new_name old_file
  for file in "${created[@]}"; do
    base=$(basename "$file")
    for line in "${mapping_lines[@]}"; do
      old_name=$(echo "${line%%=>*}" | tr -d ' ' | tr '[:upper:]' '[:lower:]')
      new_name=$(echo "${line#*=>}" | tr -d ' ' | tr '[:upper:]' '[:lower:]')
      [[ $base == "$new_name".* ]] || continue
      old_file=$(dirname "$file")/$old_name${base#"$new_name"}
      [ -f "$old_file" ] || continue
      rm -f "$old_file"
      sed -i "/^$(basename "${old_file%.ada}" | sed 's/\./\\./g')\$/d" "$dir/before.txt"
      echo "removed $(basename "$old_file") (replaced by $base)" >> "$dir/details.txt"
    done
  done

  compile "$view" >"$dir/compile-after.log" 2>&1 || true
  (cd "$view/.Darozavo/Compilation" && ls -- *.ali 2>/dev/null | sed 's/\.ali$//' | sort) > "$dir/after.txt"
  local broken
  broken=$(comm -23 "$dir/before.txt" "$dir/after.txt" | wc -l)
  # GNAT's first error for each broken unit: the compile command writes a
  # unit's messages as one block ending with "compilation of FILE failed".
  comm -23 "$dir/before.txt" "$dir/after.txt" | while read -r unit; do
    awk -v unit="/$unit.ada" '
      /^compile: compilation of .* failed$/ {
        file = $0; sub(/^compile: compilation of /, "", file); sub(/ failed$/, "", file)
        if (substr(file, length(file) - length(unit) + 1) == unit) { print first == "" ? "(no message)" : first; exit }
        first = ""; next
      }
      first == "" && /: error: / { first = $0 }
    ' "$dir/compile-after.log" | sed "s|^|$unit.ada: |"
  done >> "$dir/details.txt"

  local left=-
  if [[ $run == rename-* ]]; then
    left=0
    local old simple pattern
    for old in "${old_names[@]}"; do
      old=$(echo "$old" | tr -d ' ')
      simple=${old##*.}
      pattern="\\b${simple}\\b"
      # A move keeps the simple name: then the old expanded name is what must go.
      if grep -q " => .*\\.${simple}\$" <(grep -F "$old " "$mapping"); then pattern="\\b${old//./\\.}\\b"; fi
      local hits
      hits=$(find "$view" -name '*.ada' -print0 | xargs -0 sed -e 's/--.*$//' -e 's/"[^"]*"//g' | grep -ciE "$pattern" || true)
      left=$((left + hits))
    done
  fi
  local outputs
  outputs=$("$root/scripts/corpus-behaviour.sh" after "$corpus" "$view" "$out/$corpus/behaviour" "$run" "$dir" \
    ${mapping_lines[0]:+"$mapping"} 2>>"$dir/details.txt") || outputs="?"
  echo "$corpus $run $changed $broken $errors $left $outputs" > "$dir/result.txt"
}


# ---- the runs
runs_file=$out/runs.txt
: > "$runs_file"
for corpus in "${corpus_names[@]}"; do
  names=("${repair_options[@]}" use-set all inplace-all inplace-use-set)
  inplace_renames=0
  while read -r c label _; do
    case $c in ''|'#'*) continue ;; esac
    [ "$c" = "$corpus" ] || continue
    names+=("rename-$label")
    # The first two rename runs also in place (scripts/corpus-inplace.sh).
    if [ "$inplace_renames" -lt 2 ] && [[ ! " ${names[*]} " == *" inplace-rename-$label "* ]]; then
      names+=("inplace-rename-$label")
      inplace_renames=$((inplace_renames + 1))
    fi
  done < "$renames_file"
  for run in "${names[@]}"; do
    if [ -n "$run_filter" ] && ! [[ $run =~ $run_filter ]]; then continue; fi
    if ! grep -qx "$corpus $run" "$runs_file"; then echo "$corpus $run" >> "$runs_file"; fi
  done
done

export -f one_run
export out root build renames_file
export repair_options_text="${repair_options[*]}" use_set_text="${use_set[*]}"
started=$(date +%s)
# shellcheck disable=SC2016
xargs -P "$jobs" -L 1 bash -c '
  read -r -a repair_options <<<"$repair_options_text"
  read -r -a use_set <<<"$use_set_text"
  one_run "$0" "$1"' < "$runs_file"
elapsed=$(( $(date +%s) - started ))

# ---- the report and the ratchet
results=$out/results.txt
: > "$results"
while read -r corpus run; do
  if [ -f "$out/$corpus/$run/result.txt" ]; then
    cat "$out/$corpus/$run/result.txt" >> "$results"
  else
    echo "$corpus $run ? ? ? ? ?" >> "$results"
  fi
done < "$runs_file"

printf '%-11s %-36s %8s %7s %7s %5s %7s\n' corpus run changed broken errors left outputs
awk '{ printf "%-11s %-36s %8s %7s %7s %5s %7s\n", $1, $2, $3, $4, $5, $6, $7 }' "$results"

awk -v expected="$expected" -v selected="$( [ -n "$run_filter" ] || [ ${#corpora_selected[@]} -gt 0 ] && echo 1 || echo 0)" '
  BEGIN {
    while ((getline line < expected) > 0) {
      if (line ~ /^[ \t]*(#|$)/) continue
      split(line, f, /[ \t]+/)
      # "outputs CORPUS RUN N": the changed outputs of the behaviour check.
      if (f[1] == "outputs") { eo[f[2] " " f[3]] = f[4]; continue }
      key = f[1] " " f[2]; known[key] = 1; eb[key] = f[3]; ee[key] = f[4]; el[key] = f[5]
    }
  }
  {
    key = $1 " " $2; seen[key] = 1; runs++
    changed += $3; broken += $4; errors += $5; if ($6 != "-") left += $6
    if ($4 == "?") { print "FAIL " key ": the run left no result"; bad = 1; next }
    if ($7 == "?") { print "FAIL " key ": the behaviour check failed (see details.txt)"; bad = 1 }
    else if ($7 != "-" && $7 != "") {
      outputs += $7
      if (!(key in eo)) { print "FAIL " key ": no expected outputs line (add: outputs " key " " $7 ")"; bad = 1 }
      else if ($7 + 0 > eo[key] + 0) { print "FAIL " key ": " $7 " changed outputs, expected at most " eo[key]; bad = 1 }
      else if ($7 + 0 < eo[key] + 0) lower = lower sprintf("  outputs %s %s\n", key, $7)
    }
    if (!(key in known)) { print "FAIL " key ": no expected line (add: " key " " $4 " " $5 " " $6 ")"; bad = 1; next }
    if ($4 + 0 > eb[key] + 0) { print "FAIL " key ": " $4 " units broken, expected at most " eb[key]; bad = 1 }
    if ($5 + 0 > ee[key] + 0) { print "FAIL " key ": " $5 " error lines, expected at most " ee[key]; bad = 1 }
    if ($6 != "-" && $6 + 0 > el[key] + 0) { print "FAIL " key ": " $6 " lines hold the old name, expected at most " el[key]; bad = 1 }
    if ($4 + 0 < eb[key] + 0 || $5 + 0 < ee[key] + 0 || ($6 != "-" && $6 + 0 < el[key] + 0)) {
      lower = lower sprintf("  %s %s %s %s\n", key, $4, $5, $6)
    }
  }
  END {
    if (!selected) for (key in known) if (!(key in seen)) { print "FAIL " key ": expected but not run"; bad = 1 }
    if (lower != "") printf "Better than expected; lower these lines of %s to:\n%s", expected, lower
    printf "corpus check: %d runs, %d files changed, %d units broken, %d error lines, %d old names left, %d changed outputs: %s\n",
      runs, changed, broken, errors, left, outputs, bad ? "FAILED" : "passed"
    exit bad
  }' "$results" && status=0 || status=$?
echo "(details under $out; ${elapsed} s)"
exit "$status"
