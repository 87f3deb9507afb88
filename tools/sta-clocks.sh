#!/usr/bin/env bash
# Reads a generated design into OpenSTA (Debian's opensta, command sta) and
# prints its clock report: a Liberty library of our primitives' cells and pins
# (no timing) is made from data/primitives.json, the instances' parameter
# lists are left out of the Verilog (the analyser reads structure only), and
# the design's .sdc is read as written. Debian 12's analyser predates
# set_input_jitter: a stand-in prints what the file asks for instead.
#   tools/sta-clocks.sh DIR MODULE
set -euo pipefail
dir=$(readlink -f "$1"); module=$2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

python3 - "$here/data/primitives.json" >"$work/primitives.lib" <<'PY'
import json, sys
prims = json.load(open(sys.argv[1]))["primitives"]
print('library (pendra_primitives) {\n  delay_model : table_lookup;\n  time_unit : "1ns";')
for edge in ("rise", "fall"):
    print(f"  input_threshold_pct_{edge} : 50;\n  output_threshold_pct_{edge} : 50;")
    print(f"  slew_lower_threshold_pct_{edge} : 20;\n  slew_upper_threshold_pct_{edge} : 80;")
for w in sorted({p.get("width", 1) for c in prims for p in c["pins"]} - {1}):
    print(f"  type (bus{w}) {{ base_type : array; data_type : bit; bit_width : {w}; bit_from : {w-1}; bit_to : 0; downto : true; }}")
for c in prims:
    print(f"  cell ({c['type']}) {{")
    for p in c["pins"]:
        d = "input" if p["direction"] == "IN" else "output"
        w = p.get("width", 1)
        print(f"    bus ({p['name']}) {{ bus_type : bus{w}; direction : {d}; }}" if w > 1
              else f"    pin ({p['name']}) {{ direction : {d}; }}")
    print("  }")
print("}")
PY

perl -0pe 's/#\((?:[^()"]|"[^"]*"|\((?:[^()"]|"[^"]*")*\))*\)//g' "$dir/$module.v" >"$work/netlist.v"
cat >"$work/run.tcl" <<TCL
proc set_input_jitter {clock jitter} { puts "input jitter of \$clock: \$jitter ns" }
read_liberty $work/primitives.lib
read_verilog $work/netlist.v
link_design $module
read_sdc $dir/$module.sdc
report_clock_properties
exit
TCL
sta -no_splash -exit "$work/run.tcl"
