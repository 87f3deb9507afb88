`timescale 1ps / 1ps
// Global clock buffer with two inputs, selects and enables.
module BUFGCTRL (input wire I0, input wire I1, input wire S0, input wire S1, input wire CE0, input wire CE1,
               input wire IGNORE0, input wire IGNORE1, output wire O);
    // An input is chosen by its select and enable together; I0 wins when both are.
    assign O = (S0 & CE0) ? I0 : (S1 & CE1) ? I1 : 1'b0;
endmodule
