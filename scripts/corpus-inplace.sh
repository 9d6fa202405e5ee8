#!/usr/bin/env bash
# One in-place run of the real-code check (scripts/corpus-check.sh starts it
# for the runs named "inplace-..."): sendrel rewrites the units of a view
# under version control in place, checking out, compiling and checking in.
#
#   scripts/corpus-inplace.sh CORPUS RUN
#
# RUN is inplace-all, inplace-use-set or inplace-rename-LABEL (the options of
# the runs all, use-set and rename-LABEL). The environment of corpus-check.sh
# gives out, root, renames_file, repair_options_text and use_set_text.
#
# The view (a fresh copy of the corpus's base view) is compiled and every
# unit file put under version control (cmvc_control). Then three runs of
# sendrel with the run's options and -Replace_Existing_Units:
#   1. without -Allow_Check_Out: must change no file at all and log one
#      refusal ("... requires check out and that is not allowed ...") for
#      each file that run 2 changes;
#   2. with -Allow_Check_Out -Compile_After_Update -Checkin_After_Update:
#      every changed file must be checked in at the next version, its
#      history holding the previous text byte for byte; no controlled file
#      may differ from its latest version; no file may be left checked out
#      or writable; every unit must compile (the view is compiled again);
#   3. run 2 again without -Allow_Check_Out: must change no file.
# Each failed check adds one to the run's error figure and a line to
# OUT/CORPUS/RUN/details.txt; so do the error lines of run 2's log.
# The result line is the same as the other runs': corpus, run, files
# changed, units broken, errors, old names left (rename runs).
set -euo pipefail

corpus=$1
run=$2
dir=$out/$corpus/$run
rm -rf "$dir"
mkdir -p "$dir"
cp -R "$out/$corpus/base/$corpus.ss" "$dir/"
cp -R "$root/examples/policy_home" "$dir/policy_home"
subsystem=$dir/$corpus.ss
view=$subsystem/$corpus.wrk
mapping=$dir/policy_home/configuration_policy/default_configuration/Kestrix/declaration_mapping
read -r -a repair_options <<<"$repair_options_text"
read -r -a use_set <<<"$use_set_text"

args=() old_names=()
case ${run#inplace-} in
  use-set) args=("${use_set[@]}") ;;
  all) for o in "${repair_options[@]}"; do args+=("-$o"); done ;;
  rename-*)
    args=(-Rename_Declarations -Remove_Renamed_Declarations)
    : > "$mapping"
    while read -r c label line; do
      case $c in ''|'#'*) continue ;; esac
      [ "$c" = "$corpus" ] && [ "inplace-rename-$label" = "$run" ] || continue
      echo "$line" >> "$mapping"
      old_names+=("${line%%=>*}")
    done < "$renames_file"
    ;;
  *) echo "corpus-inplace: unknown run $run" >&2; exit 2 ;;
esac

details=$dir/details.txt
: > "$details"
failures=0
fail() {
  failures=$((failures + 1))
  echo "$*" >> "$details"
}

export COMPILE_JOBS=2
compile "$view" >"$dir/compile-before.log" 2>&1 || true
(cd "$view/.Darozavo/Compilation" && ls -- *.ali 2>/dev/null | sed 's/\.ali$//' | sort) > "$dir/before.txt"
(cd "$view" && find . -name '*.[12].ada' -print0 | sort -z | xargs -0 cmvc_control -note "corpus") \
  >"$dir/cmvc_control.log" 2>&1 || fail "cmvc_control refused a file (see cmvc_control.log)"
# The text of every unit file as it was.
mkdir -p "$dir/old"
(cd "$view" && find . -name '*.ada' -print0 | xargs -0 cp --parents -t "$dir/old")
snapshot() { (cd "$view" && find . -name '*.ada' -print0 | sort -z | xargs -0 sha1sum) > "$1"; }
snapshot "$dir/sources-0.sha1"

run_sendrel() {
  local log=$1; shift
  local status=0
  (cd "$dir" && OV_HOME="$dir/policy_home" timeout 900 sendrel "$@" "$view") >"$dir/$log" 2>&1 || status=$?
  if [ "$status" -ge 124 ]; then fail "$log: sendrel ended with status $status (crash or time-out)"; fi
}

# 1. Not allowed to check out: nothing changes.
run_sendrel refused.log "${args[@]}" -Replace_Existing_Units
snapshot "$dir/sources-1.sha1"
if ! cmp -s "$dir/sources-0.sha1" "$dir/sources-1.sha1"; then
  fail "the run without -Allow_Check_Out changed files:"
  diff "$dir/sources-0.sha1" "$dir/sources-1.sha1" >> "$details" || true
fi
sed -n 's/^.*\*\*\* \(.*\) requires check out and that is not allowed\. No updates to this object will be made$/\1/p' \
  "$dir/refused.log" | sort > "$dir/refused.txt"
if [ -n "$(uniq -d "$dir/refused.txt")" ]; then
  fail "files refused more than once:"
  uniq -d "$dir/refused.txt" >> "$details"
fi

# 2. Allowed: check out, rewrite, compile, check in.
run_sendrel sendrel.log "${args[@]}" -Replace_Existing_Units -Allow_Check_Out -Compile_After_Update \
  -Checkin_After_Update
errors=$(grep -cE '^([0-9:]+ )?(\*\*\*|%%%) ' "$dir/sendrel.log" || true)
snapshot "$dir/sources-2.sha1"

# The files run 2 changed (existing before) and created.
changed_files=$dir/changed.txt
: > "$changed_files"
while read -r sum file; do
  file=${file#./}
  if [ ! -f "$dir/old/$file" ]; then
    echo "created $file" >> "$details"
  elif ! cmp -s "$dir/old/$file" "$view/$file"; then
    echo "$file" >> "$changed_files"
  fi
done < "$dir/sources-2.sha1"
changed=$(wc -l < "$changed_files")

# Every changed file once refused by run 1, and only those.
sed "s|^|$view/|" "$changed_files" | sort > "$dir/needed.txt"
if ! cmp -s "$dir/needed.txt" "$dir/refused.txt"; then
  fail "refusals of the run without -Allow_Check_Out (<) against files changed with it (>):"
  diff "$dir/refused.txt" "$dir/needed.txt" | grep '^[<>]' >> "$details" || true
fi

# The control files: the view's entry and the history of each file.
description=$view/.Darozavo/Version_Control/Source_Description
entry_field() {  # FILE FIELD: the field of FILE's entry in the view
  awk -v name="$1" -v field="$2" '
    /^@name: / { current = substr($0, 8) }
    current == name && index($0, field ": ") == 1 { print substr($0, length(field) + 3); exit }
  ' "$description"
}
history_version() {  # HISTORY FILE: the latest version its history records
  sed -n 's/^version: //p' "$subsystem/.Darozavo/Version_History/$1/$2,control" 2>/dev/null | head -1 || true
}
while read -r file; do
  history=$(entry_field "$file" history)
  version=$(entry_field "$file" version)
  copies=$subsystem/.Darozavo/Version_History/$history/$file
  if [ "$version" != 2 ]; then
    fail "$file: changed but at version ${version:-?} in the view, not 2"
  fi
  if ! cmp -s "$copies,1" "$dir/old/$file"; then
    fail "$file: version 1 of its history is not its previous text"
  fi
done < "$changed_files"
while read -r name; do
  status=$(entry_field "$name" status)
  history=$(entry_field "$name" history)
  version=$(entry_field "$name" version)
  [ "$status" = checked_in ] || fail "$name: left $status"
  latest=$(history_version "$history" "$name")
  if [ "$version" != "$latest" ] || ! cmp -s "$view/$name" "$subsystem/.Darozavo/Version_History/$history/$name,$version"; then
    fail "$name: differs from its latest version ($latest)"
  fi
  if [ -n "$(find "$view/$name" -perm /222)" ]; then
    fail "$name: left writable"
  fi
done < <(sed -n 's/^@name: //p' "$description")
ls "$view"/.Darozavo/Update_Journal >/dev/null 2>&1 && fail "a replacement journal was left behind"

# 3. Again, without -Allow_Check_Out: nothing changes.
run_sendrel again.log "${args[@]}" -Replace_Existing_Units
snapshot "$dir/sources-3.sha1"
if ! cmp -s "$dir/sources-2.sha1" "$dir/sources-3.sha1"; then
  fail "the second run without -Allow_Check_Out changed files:"
  diff "$dir/sources-2.sha1" "$dir/sources-3.sha1" >> "$details" || true
fi

# Every unit compiles.
compile "$view" >"$dir/compile-after.log" 2>&1 || true
(cd "$view/.Darozavo/Compilation" && ls -- *.ali 2>/dev/null | sed 's/\.ali$//' | sort) > "$dir/after.txt"
broken=$(comm -23 "$dir/before.txt" "$dir/after.txt" | wc -l)
comm -23 "$dir/before.txt" "$dir/after.txt" | sed 's/^/broken: /' >> "$details"

left=-
if [[ $run == inplace-rename-* ]]; then
  left=0
  for old in "${old_names[@]}"; do
    old=$(echo "$old" | tr -d ' ')
    simple=${old##*.}
    pattern="\\b${simple}\\b"
    if grep -q " => .*\\.${simple}\$" <(grep -F "$old " "$mapping"); then pattern="\\b${old//./\\.}\\b"; fi
    hits=$(find "$view" -name '*.ada' -print0 | xargs -0 sed -e 's/--.*$//' -e 's/"[^"]*"//g' | grep -ciE "$pattern" || true)
    left=$((left + hits))
  done
fi
echo "$corpus $run $changed $broken $((errors + failures)) $left" > "$dir/result.txt"
