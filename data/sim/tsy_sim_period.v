`timescale 1ps / 1ps
// The input period as a clock block measures it: after reset it averages the
// reference edges it has seen and raises run once SETTLE cycles have passed.
// shift_bits carries SHIFT of that period (a fixed phase shift; 0 for none).
// Both words are updated on the same edge, before run rises.
module tsy_sim_period #(
    parameter integer SETTLE = 8,
    parameter real SHIFT = 0.0
) (
    input wire ref_clk,
    input wire rst,
    output reg run,
    output reg [63:0] period_bits,
    output reg [63:0] shift_bits
);
    integer edges = 0;
    real first_edge, period;

    initial begin
        run = 1'b0;
        period_bits = 64'b0;
        shift_bits = 64'b0;
    end

    always @(posedge ref_clk or posedge rst) begin
        if (rst) begin
            run <= 1'b0;
            edges = 0;
        end else begin
            if (edges == 0)
                first_edge = $realtime;
            else begin
                period = ($realtime - first_edge) / edges;
                period_bits <= $realtobits(period);
                shift_bits <= $realtobits(period * SHIFT);
            end
            edges = edges + 1;
            if (edges > SETTLE)
                run <= 1'b1;
        end
    end
endmodule
