`timescale 1ps / 1ps
// Sixteen-bit shift register; the address picks the tap.
module SRL16 #(parameter [15:0] INIT = 16'h0000) (
    input wire A0, input wire A1, input wire A2, input wire A3,
    input wire CLK, input wire D, output wire Q
);
    reg [15:0] bits = INIT;
    always @(posedge CLK) bits <= {bits[14:0], D};
    assign Q = bits[{A3, A2, A1, A0}];
endmodule
