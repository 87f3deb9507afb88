`timescale 1ps / 1ps
// Double-data-rate output register with two clocks, synchronous reset and set:
// D0 leaves on the rising edge of C0, D1 on the rising edge of C1. Reset wins over set.
module OFDDRRSE (
    input wire C0,
    input wire C1,
    input wire CE,
    input wire R,
    input wire D0,
    input wire D1,
    input wire S,
    output wire Q
);
    reg q = 1'b0;
    always @(posedge C0)
        if (R) q <= 1'b0;
        else if (S) q <= 1'b1;
        else if (CE) q <= D0;
    always @(posedge C1)
        if (R) q <= 1'b0;
        else if (S) q <= 1'b1;
        else if (CE) q <= D1;
    assign Q = q;
endmodule
