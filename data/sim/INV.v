`timescale 1ps / 1ps
// Inverter.
module INV (input wire I, output wire O);
    assign O = ~I;
endmodule
