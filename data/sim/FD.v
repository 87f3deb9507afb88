`timescale 1ps / 1ps
// D flip-flop, starting at 0.
module FD (input wire C, input wire D, output reg Q);
    initial Q = 1'b0;
    always @(posedge C) Q <= D;
endmodule
