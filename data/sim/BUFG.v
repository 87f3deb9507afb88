`timescale 1ps / 1ps
// Global clock buffer: no delay in simulation.
module BUFG (input wire I, output wire O);
    assign O = I;
endmodule
