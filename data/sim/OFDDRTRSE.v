`timescale 1ps / 1ps
// OFDDRRSE with a tri-state output.
module OFDDRTRSE (
    input wire C0,
    input wire C1,
    input wire CE,
    input wire R,
    input wire D0,
    input wire D1,
    input wire S,
    input wire T,
    output wire O
);
    wire q;
    OFDDRRSE register (.C0(C0), .C1(C1), .CE(CE), .R(R), .D0(D0), .D1(D1), .S(S), .Q(q));
    // T high turns the output off.
    assign O = T ? 1'bz : q;
endmodule
