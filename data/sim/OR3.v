`timescale 1ps / 1ps
// Three-input OR.
module OR3 (input wire I0, input wire I1, input wire I2, output wire O);
    assign O = I0 | I1 | I2;
endmodule
