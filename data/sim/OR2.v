`timescale 1ps / 1ps
// Two-input OR.
module OR2 (input wire I0, input wire I1, output wire O);
    assign O = I0 | I1;
endmodule
