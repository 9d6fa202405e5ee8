#!/usr/bin/env bash
# The behaviour check of the real-code check (scripts/corpus-check.sh): builds
# programs of a corpus with gnatmake from its base view, runs them, and after
# each run of sendrel builds and runs them again from the rewritten view; a
# program whose output (with its exit status) differs, or that no longer
# builds, is a changed output.
#
#   scripts/corpus-behaviour.sh before CORPUS UNPACKED VIEW DIR
#   scripts/corpus-behaviour.sh after CORPUS VIEW DIR RUN RUN_DIR [MAPPING]
#
# The programs of each corpus are in tests/corpus/behaviour.txt (or the file
# that CORPUS_BEHAVIOUR_PROGRAMS names), one item a
# line: "CORPUS driver FOLDER" (Ada sources under GNAT's default names that
# are added to the corpus's, from the repository), "CORPUS c FILE..." (C
# sources of the package, relative to UNPACKED, compiled once and linked
# in), "CORPUS libs SWITCH..." (libraries to link), "CORPUS run MAIN
# [ARGUMENT...]" (a program that is built and run) and "CORPUS link MAIN" (a
# program that is only built: its output is whether it builds).
#
# "before" builds and runs the programs from the base view VIEW into DIR (the
# objects are kept there for the later builds; nothing when the corpus has no
# programs); a base that does not build is an error (exit 2). "after" copies
# DIR's build, puts the sources of the rewritten VIEW that differ in place,
# builds again (gnatmake recompiles what changed), runs the programs and
# prints the number of changed outputs ("-" when the corpus has none); the
# differences go to RUN_DIR/behaviour.txt. On a rename run (RUN rename-*) a
# program whose main subprogram is a driver's is left out: the drivers are
# not in the view, so a renamed declaration they name would break them. The
# run's declaration mapping MAPPING ("Old => New" lines) is read back in
# the outputs after the run: a renamed exception's name, say, is printed
# under its new name, which the rename asked for.
#
# The programs run with standard input from /dev/null, TERM=dumb, a time
# limit, in a folder of their own; line numbers of Ada sources in their
# output (exception messages) are not compared, as repairs move lines.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# CORPUS_BEHAVIOUR_PROGRAMS names another list (to try other libraries).
programs_file=${CORPUS_BEHAVIOUR_PROGRAMS:-$root/tests/corpus/behaviour.txt}
time_limit=20

# GNAT's default file name of a view's unit file: a.b.1.ada -> a-b.ads.
gnat_name() {
  local base=$1 unit
  case $base in
    *.1.ada) unit=${base%.1.ada}; echo "${unit//./-}.ads" ;;
    *.2.ada) unit=${base%.2.ada}; echo "${unit//./-}.adb" ;;
  esac
}

# The lines of tests/corpus/behaviour.txt for one corpus: "what rest".
items_of() {
  local corpus=$1
  awk -v corpus="$corpus" '$1 == corpus { $1 = ""; sub(/^ /, ""); print }' "$programs_file"
}

# Builds MAIN in the build folder BUILD; gnatmake's messages in LOG.
build_main() {
  local build=$1 main=$2 log=$3
  local libs=()
  read -r -a libs < "$build/../libs.txt" || true
  local objects=()
  while IFS= read -r o; do objects+=("$o"); done < <(find "$build/../c/" -name '*.o' | sort)
  (cd "$build" && gnatmake -q -j2 -gnat95 "$main.adb" -largs "${objects[@]}" "${libs[@]}") >"$log" 2>&1
}

# Runs the program MAIN of BUILD with its arguments; its normalised output
# and exit status in OUT.
run_main() {
  local build=$1 out=$2 main=$3
  shift 3
  local status=0 folder
  folder=$(mktemp -d "$build/../run.XXXXXX")
  # Run as ./MAIN in its own folder: the command name it sees is the same
  # before and after.
  ln -s "$build/$main" "$folder/$main"
  (cd "$folder" && env -i PATH=/usr/bin:/bin TERM=dumb LANG=C timeout "$time_limit" "./$main" "$@" \
    </dev/null >"$out.raw" 2>&1) || status=$?
  rm -rf "$folder"
  sed -E 's/(\.ad[sb]|\.gpb):[0-9]+/\1:N/g' "$out.raw" > "$out"
  rm -f "$out.raw"
  echo "exit status $status" >> "$out"
}

# The programs of DIR, one a line: index, kind (run or link), driver (1 when
# the main subprogram is a driver's), main and arguments.
programs() { cat "$1/programs.txt"; }

mode=${1:-}
case $mode in
  before)
    [ $# -eq 5 ] || { echo "usage: corpus-behaviour.sh before CORPUS UNPACKED VIEW DIR" >&2; exit 2; }
    corpus=$2 unpacked=$(realpath "$3") view=$(realpath "$4") dir=$(realpath -m "$5")
    rm -rf "$dir"
    items=$(items_of "$corpus")
    [ -n "$items" ] || exit 0
    mkdir -p "$dir/build" "$dir/c" "$dir/before"
    : > "$dir/libs.txt"
    : > "$dir/programs.txt"
    : > "$dir/view-files.txt"
    while IFS= read -r -d '' file; do
      name=$(gnat_name "$(basename "$file")")
      [ -n "$name" ] || continue
      cp -p "$file" "$dir/build/$name"
      echo "$name" >> "$dir/view-files.txt"
    done < <(find "$view" -name '*.ada' -print0)
    drivers=()
    index=0
    while read -r what rest; do
      read -r -a words <<<"$rest"
      case $what in
        driver)
          for f in "$root/${words[0]}"/*.ad[sb]; do
            cp -p "$f" "$dir/build/"
            drivers+=("$(basename "${f%.ad[sb]}")")
          done
          ;;
        c)
          for f in "${words[@]}"; do
            gcc -c -O1 -I"$(dirname "$unpacked/$f")" -o "$dir/c/$(basename "${f%.c}").o" "$unpacked/$f" \
              >>"$dir/c/compile.log" 2>&1 || { cat "$dir/c/compile.log" >&2; echo "corpus-behaviour: cannot compile $f" >&2; exit 2; }
          done
          ;;
        libs) echo "${words[*]}" >> "$dir/libs.txt" ;;
        run|link)
          index=$((index + 1))
          driver=0
          for d in "${drivers[@]}"; do [ "$d" = "${words[0]}" ] && driver=1; done
          echo "$index $what $driver ${words[*]}" >> "$dir/programs.txt"
          ;;
        *) echo "corpus-behaviour: unknown item $what for $corpus" >&2; exit 2 ;;
      esac
    done <<<"$items"
    while read -r index kind driver main args; do
      read -r -a arguments <<<"$args"
      if ! build_main "$dir/build" "$main" "$dir/before/$index.build.log"; then
        cat "$dir/before/$index.build.log" >&2
        echo "corpus-behaviour: $main of corpus $corpus does not build from the base view" >&2
        exit 2
      fi
      if [ "$kind" = run ]; then
        run_main "$dir/build" "$dir/before/$index.out" "$main" "${arguments[@]}"
      else
        echo "built" > "$dir/before/$index.out"
      fi
    done < <(programs "$dir")
    ;;

  after)
    [ $# -eq 6 ] || [ $# -eq 7 ] || { echo "usage: corpus-behaviour.sh after CORPUS VIEW DIR RUN RUN_DIR [MAPPING]" >&2; exit 2; }
    corpus=$2 view=$(realpath "$3") dir=$(realpath -m "$4") run=$5 run_dir=$(realpath -m "$6") mapping=${7:-}
    # sed expressions that give the new simple names of the mapping back
    # their old ones (whole words, any case).
    back=()
    if [ -n "$mapping" ] && [ -f "$mapping" ]; then
      while IFS= read -r line; do
        case $line in *'=>'*) ;; *) continue ;; esac
        case ${line#"${line%%[! ]*}"} in --*) continue ;; esac
        old_name=$(echo "${line%%=>*}" | tr -d ' ') new_name=$(echo "${line#*=>}" | tr -d ' ')
        old_name=${old_name##*.} new_name=${new_name##*.}
        [ -n "$old_name" ] && [ -n "$new_name" ] && [ "$old_name" != "$new_name" ] || continue
        # Upper case stays upper case (the image of an exception's name).
        back+=(-e "s/\\b${new_name^^}\\b/${old_name^^}/g" -e "s/\\b${new_name}\\b/${old_name}/gI")
      done < "$mapping"
    fi
    if [ ! -f "$dir/programs.txt" ]; then echo "-"; exit 0; fi
    report=$run_dir/behaviour.txt
    : > "$report"
    work=$run_dir/behaviour-build
    rm -rf "$work"
    mkdir -p "$work"
    cp -a "$dir/build" "$work/build"
    ln -s "$dir/c" "$work/c"
    cp "$dir/libs.txt" "$work/libs.txt"
    # The rewritten sources go in place; units that are gone leave.
    changed=0
    declare -A present=()
    while IFS= read -r -d '' file; do
      name=$(gnat_name "$(basename "$file")")
      [ -n "$name" ] || continue
      present[$name]=1
      if ! cmp -s "$file" "$work/build/$name"; then
        cp "$file" "$work/build/$name"
        changed=$((changed + 1))
      fi
    done < <(find "$view" -name '*.ada' -print0)
    while IFS= read -r name; do
      [ -n "${present[$name]:-}" ] && continue
      rm -f "$work/build/$name" "$work/build/${name%.ad[sb]}.ali" "$work/build/${name%.ad[sb]}.o"
      changed=$((changed + 1))
    done < "$dir/view-files.txt"
    outputs=0
    if [ "$changed" -gt 0 ]; then
      while read -r index kind driver main args; do
        if [ "$driver" = 1 ] && [[ $run == rename-* ]]; then
          echo "$main${args:+ $args}: not checked on a rename run (a driver outside the view)" >> "$report"
          continue
        fi
        read -r -a arguments <<<"$args"
        local_name="$main${args:+ $args}"
        if ! build_main "$work/build" "$main" "$work/$index.build.log"; then
          outputs=$((outputs + 1))
          { echo "$local_name: no longer builds"; head -20 "$work/$index.build.log"; } >> "$report"
          continue
        fi
        [ "$kind" = run ] || continue
        run_main "$work/build" "$work/$index.out" "$main" "${arguments[@]}"
        if [ ${#back[@]} -gt 0 ]; then
          sed -i "${back[@]}" "$work/$index.out"
          sed "${back[@]}" "$dir/before/$index.out" > "$work/$index.before"
        else
          cp "$dir/before/$index.out" "$work/$index.before"
        fi
        if ! cmp -s "$work/$index.before" "$work/$index.out"; then
          outputs=$((outputs + 1))
          { echo "$local_name: output changed"; diff "$work/$index.before" "$work/$index.out" | head -40 || true; } >> "$report"
        fi
      done < <(programs "$dir")
    fi
    rm -rf "$work"
    echo "$outputs"
    ;;

  *)
    sed -n '2,31p' "${BASH_SOURCE[0]}"
    exit 2
    ;;
esac
