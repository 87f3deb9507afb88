`timescale 1ps / 1ps
// Output buffer.
module OBUF (input wire I, output wire O);
    assign O = I;
endmodule
