#!/usr/bin/env bash
# Runs a table of batch runs with one pendra binary and keeps, per run, the
# files written, the standard output, the standard error and the exit status.
# Comparing two such folders (diff -r) shows whether a change altered what
# pendra does.
#   tools/batch-table.sh PENDRA OUTDIR
set -uo pipefail
pendra=$(readlink -f "$1")
out=$(readlink -f -m "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"; mkdir -p "$out"

run() {
  local name=$1; shift
  local dir="$out/$name"
  mkdir -p "$dir"
  (cd "$dir" && "$pendra" "$@" -o files >stdout 2>stderr; echo $? >status)
  # The file list names the folder; keep it relative so two trees compare.
  sed -i "s#$dir/##g" "$dir/stdout" "$dir/stderr"
}

parts=(t2a40-4 qt2a250-4 qrt2a1000-4 t2p7-5 qt2p20-5 m3s50-4 am3s200-4 m3e60-4 m3a50-4 m3an50-4 am3e100-4 t4a15-10 qt4a25-10 qrt4a60-10 t5da1-1)
wizards=(dcm dcm_bddeskew dcm_clkfwd dcm_clkswitch dcm_cascading dcm_pll dcm_dcm2pll dcm_pll2dcm)
for p in "${parts[@]}"; do
  for w in "${wizards[@]}"; do
    run "default-$w-$p" generate --wizard "$w" --part "$p"
  done
done

# Variants of the single-DCM design: feedback, outputs, synthesizer, buffers.
d=(generate --wizard dcm)
run v-125mhz       "${d[@]}" --part t5da1-1 --set dcm.TESY_ONLY_CLKIN_VALUE=125 --pin dcm.CLK90=on
run v-bufgce       "${d[@]}" --part t5da1-1 --set dcm.CLK0.TSY_CLKBUFTYPE1=BUFGCE
run v-fb2x         "${d[@]}" --part t4a15-10 --set dcm.CLK_FEEDBACK=2X --pin dcm.CLK2X=on
run v-fbnone       "${d[@]}" --part t2a40-4 --set dcm.FB_SOURCE=NONE --pin dcm.CLK0=off --pin dcm.CLKFX=on
run v-fbext        "${d[@]}" --part t2a40-4 --set dcm.FB_SOURCE=EXTERNAL
run v-clkfx        "${d[@]}" --part t4a15-10 --pin dcm.CLKFX=on --set dcm.FOUT_VALUE=150
run v-clkfx-md     "${d[@]}" --part m3e60-4 --pin dcm.CLKFX=on --set dcm.M_VALUE=5 --set dcm.D_VALUE=3 --set dcm.TESY_ONLY_USE_FOUT=FALSE
run v-clkfx-bad    "${d[@]}" --part m3e60-4 --pin dcm.CLKFX=on --set dcm.FOUT_VALUE=1000
run v-clkdv        "${d[@]}" --part t2p7-5 --pin dcm.CLKDV=on --set dcm.CLKDV_DIVIDE=3.0
run v-all          "${d[@]}" --part t4a15-10 --pin dcm.CLK90=on --pin dcm.CLK180=on --pin dcm.CLK270=on --pin dcm.CLK2X=on --pin dcm.CLKDV=on --pin dcm.CLKFX=on --pin dcm.CLKFX180=on --pin dcm.LOCKED=on
run v-phase        "${d[@]}" --part t4a15-10 --set dcm.CLKOUT_PHASE_SHIFT=FIXED --set dcm.PHASE_SHIFT=32
run v-div2         "${d[@]}" --part t4a15-10 --set dcm.CLKIN_DIVIDE_BY_2=TRUE --set dcm.TESY_ONLY_CLKIN_VALUE=200
run v-lowin        "${d[@]}" --part t2a40-4 --set dcm.TESY_ONLY_CLKIN_VALUE=1
run v-module       "${d[@]}" --part t5da1-1 --module my_clocks
run v-pmcd         "${d[@]}" --part t4a15-10 --set dcm.TESY_ONLY_PMCD=SINGLE
run v-example      generate "$here/examples/single_dcm.tsw"
# Refusals and usage errors.
run e-part         "${d[@]}" --part nosuch
run e-wizard       generate --wizard nosuch --part t5da1-1
run e-set          "${d[@]}" --part t5da1-1 --set dcm.NOSUCH=1
run e-pin          "${d[@]}" --part t5da1-1 --pin dcm.NOSUCH=on
run e-module       "${d[@]}" --part t5da1-1 --module 9bad
run e-file         generate /nonexistent.tsw
