`timescale 1ps / 1ps
// Lock detection of a clock block: after WINDOW reference cycles of running
// outputs, the feedback must have shown FB_MULT edges for every FB_DIV
// reference edges, each one on the reference's edge grid. A loop that is
// not closed, or closed on the wrong output, never locks. Without feedback
// (FB_MULT 0) the block locks after the window alone.
module tsy_sim_lock #(
    parameter integer FB_MULT = 1,
    parameter integer FB_DIV = 1,
    parameter integer WINDOW = 16
) (
    input wire ref_clk,
    input wire fb_clk,
    input wire run,
    input wire [63:0] ref_period_bits,
    output reg locked
);
    // Edges may disagree by rounding to the time resolution only.
    localparam real SLACK = 2.0;

    integer ref_edges, fb_edges;
    reg fb_aligned;
    real last_ref, grid, offset;

    initial begin
        locked = 1'b0;
        ref_edges = 0;
        fb_edges = 0;
        fb_aligned = 1'b1;
        last_ref = 0.0;
    end

    always @(negedge run) begin
        locked <= 1'b0;
        ref_edges = 0;
        fb_edges = 0;
        fb_aligned = 1'b1;
    end

    always @(posedge fb_clk) begin
        if (run && FB_MULT > 0 && ref_edges > 0) begin
            fb_edges = fb_edges + 1;
            grid = $bitstoreal(ref_period_bits) * FB_DIV / FB_MULT;
            if (grid > $bitstoreal(ref_period_bits))
                grid = $bitstoreal(ref_period_bits);
            offset = $realtime - last_ref;
            offset = offset - $rtoi(offset / grid) * grid;
            if (offset > SLACK && offset < grid - SLACK)
                fb_aligned = 1'b0;
        end
    end

    always @(posedge ref_clk) begin
        if (run && !locked) begin
            last_ref = $realtime;
            ref_edges = ref_edges + 1;
            if (ref_edges > WINDOW * FB_DIV) begin
                if (FB_MULT == 0 || (fb_aligned && fb_edges >= WINDOW * FB_MULT - 1
                                     && fb_edges <= WINDOW * FB_MULT + 1))
                    locked <= 1'b1;
                ref_edges = 0;
                fb_edges = 0;
                fb_aligned = 1'b1;
            end
        end else begin
            last_ref = $realtime;
        end
    end
endmodule
