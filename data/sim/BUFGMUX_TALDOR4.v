`timescale 1ps / 1ps
// BUFGMUX_TALDOR4: the same switch as BUFGMUX.
module BUFGMUX_TALDOR4 (input wire I0, input wire I1, input wire S, output wire O);
    BUFGMUX mux (.I0(I0), .I1(I1), .S(S), .O(O));
endmodule
