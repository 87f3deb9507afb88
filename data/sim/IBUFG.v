`timescale 1ps / 1ps
// Clock input buffer, single-ended.
module IBUFG (input wire I, output wire O);
    assign O = I;
endmodule
