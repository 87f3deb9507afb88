`timescale 1ps / 1ps
// Double-data-rate output register with two clocks, asynchronous clear and preset, and a tri-state output:
// D0 leaves on the rising edge of C0, D1 on the rising edge of C1. Reset wins over set.
module OFDDRTCPE (
    input wire C0,
    input wire C1,
    input wire CE,
    input wire CLR,
    input wire D0,
    input wire D1,
    input wire PRE,
    input wire T,
    output wire O
);
    reg q = 1'b0;
    always @(posedge C0)
        if (!CLR && !PRE && CE) q <= D0;
    always @(posedge C1)
        if (!CLR && !PRE && CE) q <= D1;
    always @(CLR or PRE)
        if (CLR) q <= 1'b0;
        else if (PRE) q <= 1'b1;
    // T high turns the output off.
    assign O = T ? 1'bz : q;
endmodule
