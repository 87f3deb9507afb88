`timescale 1ps / 1ps
// Global clock buffer with a clock enable.
module BUFGCE (input wire I, input wire CE, output wire O);
    // The enable is taken while the clock is low, so switching it never
    // shortens a pulse.
    reg enabled = 1'b0;
    always @(I or CE)
        if (!I)
            enabled = CE;
    assign O = I & enabled;
endmodule
