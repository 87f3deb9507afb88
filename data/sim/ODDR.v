`timescale 1ps / 1ps
// Double-data-rate output register: D1 leaves on the rising edge of C, D2 on
// the falling edge. With SAME_EDGE both are taken on the rising edge and D2
// waits for the falling one. Set and reset act on the clock with SYNC, at
// once with ASYNC; reset wins.
module ODDR #(
    parameter DDR_CLK_EDGE = "OPPOSITE_EDGE",
    parameter [0:0] INIT = 1'b0,
    parameter SRTYPE = "SYNC"
) (
    input wire C,
    input wire CE,
    input wire D1,
    input wire D2,
    input wire R,
    input wire S,
    output reg Q
);
    reg d2_taken = 1'b0;
    initial Q = INIT;

    always @(posedge C) begin
        if (R) Q <= 1'b0;
        else if (S) Q <= 1'b1;
        else if (CE) begin
            Q <= D1;
            d2_taken <= D2;
        end
    end

    always @(negedge C) begin
        if (R) Q <= 1'b0;
        else if (S) Q <= 1'b1;
        else if (CE) Q <= DDR_CLK_EDGE == "SAME_EDGE" ? d2_taken : D2;
    end

    always @(posedge R or posedge S) begin
        if (SRTYPE == "ASYNC")
            Q <= R ? 1'b0 : 1'b1;
    end
endmodule
