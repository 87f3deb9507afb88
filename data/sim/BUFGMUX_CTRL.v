`timescale 1ps / 1ps
// BUFGMUX_CTRL: the same switch as BUFGMUX.
module BUFGMUX_CTRL (input wire I0, input wire I1, input wire S, output wire O);
    BUFGMUX mux (.I0(I0), .I1(I1), .S(S), .O(O));
endmodule
