`timescale 1ps / 1ps
// OFDDRCPE with a tri-state output.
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
    wire q;
    OFDDRCPE register (.C0(C0), .C1(C1), .CE(CE), .CLR(CLR), .D0(D0), .D1(D1), .PRE(PRE), .Q(q));
    // T high turns the output off.
    assign O = T ? 1'bz : q;
endmodule
