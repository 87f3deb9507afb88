#!/usr/bin/env bash
# Generating again from a written design must give the same bytes. For every
# wizard type and every part (or those given), generates from the defaults,
# then again from the written .tsw, and compares all files.
#   tools/regen-sweep.sh PENDRA [PART...]
# Prints one line per pair that differs (and a summary); exits 1 if any did.
set -uo pipefail
pendra=$(readlink -f "$1"); shift
parts=("$@")
[ ${#parts[@]} -gt 0 ] || mapfile -t parts < <("$pendra" parts | awk '{print $1}')
mapfile -t wizards < <("$pendra" wizards | grep -v 'not available' | awk '{print $1}')
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
pairs=0 differ=0 refused=0
for p in "${parts[@]}"; do
  for w in "${wizards[@]}"; do
    rm -rf "$work/a" "$work/b"
    if ! "$pendra" generate --wizard "$w" --part "$p" -o "$work/a" >/dev/null 2>"$work/err"; then
      refused=$((refused + 1)); continue
    fi
    pairs=$((pairs + 1))
    if ! "$pendra" generate "$work/a/clkgen.tsw" -o "$work/b" >/dev/null 2>"$work/err2"; then
      differ=$((differ + 1)); echo "$w $p: the written design is refused: $(tail -n 1 "$work/err2")"; continue
    fi
    for f in "$work"/a/*; do
      if ! cmp -s "$f" "$work/b/$(basename "$f")"; then
        differ=$((differ + 1)); echo "$w $p: $(basename "$f") differs"; break
      fi
    done
  done
done
echo "regenerated $pairs designs: $differ differ ($refused default designs refused)"
[ "$differ" -eq 0 ]
