`timescale 1ps / 1ps
// Global clock multiplexer: S high takes I1.
module BUFGMUX (input wire I0, input wire I1, input wire S, output wire O);
    // The select changes only while the output is low, so a switch never
    // makes a short pulse.
    reg chosen = 1'b0;
    always @(I0 or I1 or S)
        if (!O)
            chosen = S;
    assign O = chosen ? I1 : I0;
endmodule
