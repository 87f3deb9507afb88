`timescale 1ps / 1ps
// One synthesized output: MULT output cycles in every DIV cycles of the
// reference, so the two line up again after each such group. Every edge of a
// group is placed from the reference edge that starts it, so rounding to the
// time resolution never accumulates. The delay (any sign, in time units)
// and the phase (a fraction of the output period, any sign) shift the whole
// output; both are folded into one output period.
module tsy_sim_ratio_clock #(
    parameter integer MULT = 1,
    parameter integer DIV = 1,
    parameter real PHASE = 0.0,
    parameter real DUTY = 0.5
) (
    input wire ref_clk,
    input wire run,
    input wire [63:0] ref_period_bits,
    input wire [63:0] delay_bits,
    output reg out
);
    function integer gcd;
        input integer a, b;
        integer t;
        begin
            while (b != 0) begin
                t = a % b;
                a = b;
                b = t;
            end
            gcd = a;
        end
    endfunction

    localparam integer COMMON = gcd(MULT, DIV);
    localparam integer CYCLES = MULT / COMMON;
    localparam integer GROUP = DIV / COMMON;

    integer position;
    integer k;
    real period, delay, high;

    initial begin
        out = 1'b0;
        position = 0;
    end

    function real fold;
        input real value, range;
        integer whole;
        begin
            whole = $rtoi(value / range);
            fold = value - whole * range;
            if (fold < 0.0)
                fold = fold + range;
        end
    endfunction

    always @(posedge ref_clk or negedge run) begin
        if (!run) begin
            position = 0;
        end else begin
            if (position == 0) begin
                period = $bitstoreal(ref_period_bits) * GROUP / CYCLES;
                delay = fold($bitstoreal(delay_bits) + PHASE * period, period);
                high = DUTY * period;
                for (k = 0; k < CYCLES; k = k + 1) begin
                    out <= #(delay + k * period) 1'b1;
                    out <= #(delay + k * period + high) 1'b0;
                end
            end
            position = (position + 1) % GROUP;
        end
    end
endmodule
