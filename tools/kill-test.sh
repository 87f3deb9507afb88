#!/bin/bash
# Kills `pendra generate` with SIGKILL at random instants while it writes into
# one folder, alternating two configurations that write the same file names,
# and checks after every kill that, once the next run into the folder has
# recovered it, the folder holds the whole old set or the whole new one and
# no temporaries.
#
#   tools/kill-test.sh build/bin/pendra [TRIALS]     (default 300)
#
# A third of the kills fall anywhere in a run; the others fall within a few
# milliseconds after the run takes the folder's lock, or after it writes its
# journal, where the commit is.
set -u
pendra=$(realpath "$1")
trials=${2:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configs=("--wizard dcm --part t5da1-1"
         "--wizard dcm --part t5da1-1 --pin dcm.CLK90=on --set dcm.TESY_ONLY_CLKIN_VALUE=125")
generate() { "$pendra" generate $1 --module clkgen -o "$2" >/dev/null 2>&1; }

for i in 0 1; do
    generate "${configs[$i]}" "$work/set$i" || { echo "cannot generate set $i"; exit 2; }
done
mkdir "$work/none"

same_files() { # FOLDER SET LISTING
    [ "$3" = "$(ls -A "$work/$2")" ] || return 1
    for f in $3; do cmp -s "$1/$f" "$work/$2/$f" || return 1; done
}

# What the folder holds besides the probe's own files: set0, set1, none or MIXED.
state_of() {
    local listing
    listing=$(cd "$1" && ls -A | grep -v '^probe\.' | grep -v '^probe_inst\.')
    for s in set0 set1; do
        if same_files "$1" $s "$listing"; then echo $s; return; fi
    done
    if [ -z "$listing" ]; then echo none; else echo MIXED; fi
}

start=$(date +%s%N)
generate "${configs[0]}" "$work/timing"
run_us=$(( ($(date +%s%N) - start) / 1000 ))

out="$work/out"
old=none
mixed=0; during=0
for ((t = 0; t < trials; t++)); do
    cfg=$((t % 2))
    # exec: the background job's pid is pendra's own, so the kill reaches it.
    (exec "$pendra" generate ${configs[$cfg]} --module clkgen -o "$out" >/dev/null 2>&1) &
    pid=$!
    if ((t % 3 == 0)); then
        delay=$(( (RANDOM * 32768 + RANDOM) % (run_us * 11 / 10 + 1) ))
        sleep "$((delay / 1000000)).$(printf %06d $((delay % 1000000)))"
    elif ((t % 3 == 1)); then
        while [ ! -e "$out/.pendra.lock" ] && kill -0 $pid 2>/dev/null; do :; done
        n=$((RANDOM % 6))
        ((n > 0)) && sleep "0.00$n"
    else
        while [ ! -e "$out/.pendra.journal" ] && kill -0 $pid 2>/dev/null; do :; done
        for ((n = RANDOM % 300; n > 0; n--)); do :; done
    fi
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    [ -e "$out/.pendra.journal" ] && during=$((during + 1))
    # The next run into the folder recovers it.
    "$pendra" generate ${configs[0]} --module probe -o "$out" >/dev/null 2>&1 || mkdir -p "$out"
    now=$(state_of "$out")
    if [ "$now" != "$old" ] && [ "$now" != "set$cfg" ]; then
        echo "trial $t: folder holds $now after a run writing set$cfg over $old:"
        ls -A "$out"
        mixed=$((mixed + 1))
    fi
    [ "$now" = MIXED ] || old=$now
done
echo "$trials trials, $during killed inside a commit, $mixed left a mixed set"
[ $mixed -eq 0 ]
