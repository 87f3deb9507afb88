`timescale 1ps / 1ps
// D flip-flop with synchronous set, starting at 1.
module FDS (input wire C, input wire D, input wire S, output reg Q);
    // Starts set, so a chain of these gives a reset pulse after configuration.
    initial Q = 1'b1;
    always @(posedge C) Q <= S ? 1'b1 : D;
endmodule
