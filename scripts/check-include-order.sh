#!/usr/bin/env bash
# The include-order check: every #include "folder/..." of a file under src/
# names the file's own folder or a folder below it in the layer order of
# docs/layers.md. Run by ctest (IncludeOrder.FollowsTheLayers); prints each
# include against the order and fails when there is one, and fails too when
# a known exception below no longer occurs (so that the list stays true).
#
#   scripts/check-include-order.sh [SOURCE_DIR]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# Lowest first: a folder may include its own files and those of the folders
# before it. main.cpp is the top.
layers=(support environment logging configuration asis program_model semantics analyses update repairs driver main)

# Includes against the order that stay for now, "FILE -> FOLDER", each with
# the reason. There are none.
exceptions=(
)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
declare -A allowed
for e in "${exceptions[@]}"; do allowed[$e]=1; done
declare -A seen

failures=0
cd "$root/src"
while IFS= read -r file; do
  folder=${file%%/*}
  [ "$file" = main.cpp ] && folder=main
  if [ -z "${rank[$folder]+x}" ]; then
    echo "include order: src/$file is in folder $folder, which has no place in the order"
    failures=$((failures + 1))
    continue
  fi
  while IFS= read -r target; do
    [ "$target" = "$folder" ] && continue
    if [ -z "${rank[$target]+x}" ]; then
      echo "include order: src/$file includes from $target, which has no place in the order"
      failures=$((failures + 1))
    elif [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
      if [ -n "${allowed["$file -> $target"]+x}" ]; then
        seen["$file -> $target"]=1
      else
        echo "include order: src/$file includes from $target, which is above $folder"
        failures=$((failures + 1))
      fi
    fi
  done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)/.*|\1|p' "$file" | sort -u)
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.def' \) | sed 's|^\./||' | sort)

for e in "${exceptions[@]}"; do
  if [ -z "${seen[$e]+x}" ]; then
    echo "include order: the known exception \"$e\" no longer occurs; take it off the list"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "include order: $failures problem(s); the order is in docs/layers.md"
  exit 1
fi
echo "include order: every include follows the layers (${#exceptions[@]} known exceptions)"
