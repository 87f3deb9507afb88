`timescale 1ps / 1ps
// Differential clock input buffer.
module IBUFGDS (input wire I, input wire IB, output wire O);
    reg held = 1'b0;
    // Equal levels on the pair carry no information: the output keeps its value.
    always @(I or IB)
        if (I != IB)
            held = I;
    assign O = held;
endmodule
