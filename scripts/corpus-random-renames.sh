#!/usr/bin/env bash
# Random rename runs of the real-code check (scripts/corpus-check.sh
# --random-renames N [--random-seed S]).
#
#   scripts/corpus-random-renames.sh pick VIEW CORPUS N SEED
#       Prints N rename runs in the format of tests/corpus/renames.txt
#       (labels random-001, random-002, ...). VIEW is a compiled view of the
#       corpus (its .Darozavo/Compilation holds the .ali files). The runs are
#       drawn from the declarations directly in the visible parts of the
#       corpus's library package specifications (not generic ones): types,
#       subtypes, subprograms, exceptions, objects and named numbers. Odd runs
#       rename the declaration in place, every other one to a fresh name
#       (Name => Name_Renamed) and the rest to the name of a declaration of
#       another package of the corpus (the shapes where a new name may hide,
#       or be hidden by, what a reference denotes); even runs move it to
#       another library package of the corpus. The draw depends only on
#       SEED and the corpus (a Lehmer generator written out in awk, so that
#       every awk draws the same runs).
#
#   scripts/corpus-random-renames.sh seed CORPUS
#       The default seed of a corpus (from its name).
#
#   scripts/corpus-random-renames.sh summarise RESULTS
#       Rewrites the results file of the check: the lines of the random runs
#       (run names rename-random-*) become one line per corpus,
#       "CORPUS random-renames RUNS FAULTY 0 -" (the ratchet reads the fourth
#       field as units broken), and the faulty runs are listed on stderr. A
#       run is clean when the mapping is refused (an error line, no file
#       changed) or accepted (files changed, no error line, no unit broken,
#       no program output of the behaviour check changed).
set -euo pipefail

seed_of() {
  local sum
  sum=$(printf '%s' "$1" | cksum | cut -d' ' -f1)
  echo $(( sum % 2147483646 + 1 ))
}

pick() {
  local view=$1 corpus=$2 count=$3 seed=$4
  local ali_dir=$view/.Darozavo/Compilation
  local listing
  listing=$(mktemp)
  # One line per library package specification: the unit's expanded name,
  # then one line per candidate declaration: "D unit name kind".
  local ali file source
  for ali in "$ali_dir"/*.1.ali; do
    [ -f "$ali" ] || continue
    file=$(basename "$ali" .ali).ada
    source=$(find "$view" -name "$file" -not -path '*/.Darozavo/*' | head -1)
    [ -n "$source" ] || continue
    awk -v own="$file" -v src="$source" '
      BEGIN {
        n = 0
        while ((getline line < src) > 0) { n++; text[n] = line }
      }
      /^X [0-9]+ / { in_own = ($3 == own); file_no = $2; next }
      !in_own { next }
      /^[0-9]/ {
        if (!match($0, /^[0-9]+[A-Za-z+*][0-9]+[ *]/)) next
        head = substr($0, 1, RLENGTH)
        rest = substr($0, RLENGTH + 1)
        m = match(head, /[A-Za-z+*][0-9]+[ *]$/)
        dline = substr(head, 1, m - 1) + 0
        kind = substr(head, m, 1)
        col = substr(head, m + 1, length(head) - m - 1) + 0
        star = substr(head, length(head), 1)
        match(rest, /^[^ {<(\[=]+/)
        name = substr(rest, 1, RLENGTH)
        cur = own_no = file_no
        e = 0; c = 0
        cnt = split(rest, tok, / +/)
        for (i = 2; i <= cnt; i++) {
          t = tok[i]
          if (t ~ /^[0-9]+\|/) { cur = substr(t, 1, index(t, "|") - 1); t = substr(t, index(t, "|") + 1) }
          if (cur != own_no) continue
          if (match(t, /^[0-9]+[ec]/)) {
            l = substr(t, 1, RLENGTH - 1) + 0
            if (substr(t, RLENGTH, 1) == "e") e = l; else if (l > c) c = l
          }
        }
        ents++
        E_line[ents] = dline; E_kind[ents] = kind; E_col[ents] = col; E_star[ents] = star
        E_name[ents] = name; E_end[ents] = e; E_comp[ents] = c
        next
      }
      END {
        # The unit: the first package entity of the file.
        unit = 0
        for (i = 1; i <= ents; i++) if (E_kind[i] == "K" || E_kind[i] == "k") { unit = i; break }
        if (!unit || E_kind[unit] != "K" || E_end[unit] == 0) exit
        # Regions nested in the package: packages, records, tasks and
        # protected types (whatever has an end reference).
        r = 0
        for (i = 1; i <= ents; i++) {
          if (i == unit || E_end[i] == 0) continue
          s = E_line[i]
          if (E_comp[i] > s && E_comp[i] <= E_end[i]) s = E_comp[i]
          r++; R_first[r] = s; R_last[r] = E_end[i]; R_col[r] = (s == E_line[i]) ? E_col[i] : 0
        }
        private_line = E_end[unit]
        for (l = E_line[unit] + 1; l < E_end[unit]; l++) {
          if (text[l] !~ /^[ \t]*private[ \t]*(--.*)?$/) continue
          nested = 0
          for (j = 1; j <= r; j++) if (l > R_first[j] && l <= R_last[j]) nested = 1
          if (!nested) { private_line = l; break }
        }
        # The expanded name as the text spells it, else as the file does.
        unit_name = own
        sub(/\.1\.ada$/, "", unit_name)
        header = text[E_line[unit]]
        if (match(tolower(header), /package[ \t]+[a-z0-9_.]+/)) {
          found = substr(header, RSTART, RLENGTH)
          sub(/^[A-Za-z]+[ \t]+/, "", found)
          if (tolower(found) == unit_name) unit_name = found
        }
        print "P " unit_name
        for (i = 1; i <= ents; i++) {
          if (i == unit || E_star[i] != "*") continue
          if (E_line[i] <= E_line[unit] || E_line[i] >= private_line) continue
          kind = E_kind[i]
          if (kind ~ /[ABCDEFGHIMOPRSTW+]/) want = "type"
          else if (kind ~ /[UVxy]/) want = "subprogram"
          else if (kind ~ /[X]/) want = "exception"
          else if (kind ~ /[N]/) want = "number"
          else if (kind ~ /[abcdefimoprstw*]/) want = "object"
          else continue
          if (E_name[i] ~ /^"/) continue
          nested = 0
          for (j = 1; j <= r; j++) {
            if (E_line[i] > R_first[j] && E_line[i] <= R_last[j]) nested = 1
            if (E_line[i] == R_first[j] && E_col[i] > R_col[j] && R_col[j] > 0) nested = 1
          }
          if (nested) continue
          before = tolower(substr(text[E_line[i]], 1, E_col[i] - 1))
          if (want == "type" && before !~ /(^|[ \t;])(sub)?type[ \t]+$/) continue
          if (want == "subprogram" && before !~ /(^|[ \t;])(procedure|function)[ \t]+$/) continue
          if (want != "type" && want != "subprogram" && before !~ /^[ \t]*([A-Za-z0-9_]+[ \t]*,[ \t]*)*$/) continue
          print "D " unit_name " " E_name[i] " " want
        }
      }' "$ali"
  done > "$listing"
  awk -v corpus="$corpus" -v count="$count" -v seed="$seed" '
    # The Lehmer generator x := x * 48271 mod (2**31 - 1): every product
    # stays below 2**53, exact in any awk.
    function draw(limit) { state = (state * 48271) % 2147483647; return state % limit }
    $1 == "P" { packages[++np] = $2; next }
    $1 == "D" {
      key = tolower($2 "." $3)
      if (key in seen) next
      seen[key] = 1
      nd++; unit[nd] = $2; name[nd] = $3
      next
    }
    END {
      state = seed % 2147483647
      if (state <= 0) state = 1
      if (nd == 0 || np < 2) exit
      for (i = 1; i <= count && nd > 0; i++) {
        d = draw(nd) + 1
        old = unit[d] "." name[d]
        if (i % 4 == 1) {
          line = old " => " old "_Renamed"
        } else if (i % 4 == 3) {
          # A new name that another package of the corpus declares: where
          # both are visible, one may hide the other or make a reference
          # ambiguous, which the mapping check must refuse or the rewrite
          # keep right.
          taken = ""
          for (try = 0; try < 8 && taken == ""; try++) {
            e = draw(nd) + 1
            if (tolower(unit[e]) != tolower(unit[d]) && tolower(name[e]) != tolower(name[d])) taken = name[e]
          }
          line = old " => " unit[d] "." (taken == "" ? name[d] "_Renamed" : taken)
        } else {
          p = draw(np - 1) + 1
          to = packages[p]
          if (tolower(to) == tolower(unit[d])) to = packages[np]
          line = old " => " to "." name[d]
        }
        printf "%s random-%03d %s\n", corpus, i, line
        unit[d] = unit[nd]; name[d] = name[nd]; nd--
      }
    }' "$listing"
  rm -f "$listing"
}

summarise() {
  local results=$1 summary
  summary=$(mktemp)
  awk -v summary="$summary" '
    $2 !~ /^rename-random-/ { print; next }
    {
      runs[$1]++
      changed = $3; broken = $4; errors = $5
      clean = (changed == 0 && errors > 0) || (changed > 0 && errors == 0 && broken == 0)
      if (changed == "?") clean = 0
      # An accepted mapping must also leave what the programs of the corpus print
      # as it was (the figure of the behaviour check, when there is one).
      if (NF >= 7 && $7 != "-" && $7 != "0") clean = 0
      if (!clean) { faulty[$1]++; print "faulty: " $0 > "/dev/stderr" }
      else if (changed == 0) refused[$1]++
      else accepted[$1]++
      if (!($1 in order)) { order[$1] = ++corpora; name[corpora] = $1 }
    }
    END {
      for (i = 1; i <= corpora; i++) {
        c = name[i]
        printf "%s random-renames %d %d 0 -\n", c, runs[c], faulty[c] + 0
        printf "%s: %d random runs, %d refused, %d accepted, %d faulty\n", c, runs[c], refused[c] + 0,
          accepted[c] + 0, faulty[c] + 0 >> summary
      }
    }' "$results" > "$results.tmp"
  mv -f "$results.tmp" "$results"
  cat "$summary" >&2
  rm -f "$summary"
}

case ${1:-} in
  pick) shift; pick "$@" ;;
  seed) shift; seed_of "$1" ;;
  summarise) shift; summarise "$@" ;;
  *) sed -n '2,28p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
esac
