`timescale 1ps / 1ps
// The behaviour shared by every DCM primitive. The input period is measured,
// not taken from CLKIN_PERIOD, so the outputs follow the clock really driven.
// After reset the block measures SETTLE reference cycles, then starts all
// outputs on one reference edge, and raises LOCKED once the feedback shows
// that the loop is closed on the output CLK_FEEDBACK names (tsy_sim_lock).
// Buffers are free of delay in simulation, so there is no skew to remove:
// CLK0 is aligned with the (divided) input.
module tsy_sim_dcm #(
    parameter real CLKDV_DIVIDE = 2.0,
    parameter integer CLKFX_DIVIDE = 1,
    parameter integer CLKFX_MULTIPLY = 2,
    parameter CLKIN_DIVIDE_BY_2 = "FALSE",
    parameter real CLKIN_PERIOD = 0.0,
    parameter CLKOUT_PHASE_SHIFT = "NONE",
    parameter CLK_FEEDBACK = "1X",
    parameter integer PHASE_SHIFT = 0
) (
`include "tsy_sim_dcm_ports.vh"
);
    localparam integer SETTLE = 8;
    // CLKDV_DIVIDE comes in halves: 1.5 is three reference cycles for two
    // output cycles.
    localparam integer DV_HALVES = $rtoi(CLKDV_DIVIDE * 2.0 + 0.5);
    localparam integer FB_MULT = CLK_FEEDBACK == "1X" ? 1 : CLK_FEEDBACK == "2X" ? 2 : 0;

    reg halved = 1'b0;
    always @(posedge CLKIN) halved <= ~halved;
    wire ref_clk = CLKIN_DIVIDE_BY_2 == "TRUE" ? halved : CLKIN;

    wire run;
    wire [63:0] period_bits, shift_bits;
    // A fixed shift moves every output by PHASE_SHIFT/256 of the input period.
    tsy_sim_period #(.SETTLE(SETTLE), .SHIFT(CLKOUT_PHASE_SHIFT == "FIXED" ? PHASE_SHIFT / 256.0 : 0.0)) measure (
        ref_clk, RST, run, period_bits, shift_bits);

    // CLKIN_PERIOD states the period at the block, after the input divider;
    // a clock that runs otherwise is worth a note (it changes nothing here).
    task tell_period;
        input real measured;
        if (CLKIN_PERIOD > 0.0 && (measured - CLKIN_PERIOD * 1000.0 > 1.0 || CLKIN_PERIOD * 1000.0 - measured > 1.0))
            $display("PENDRA_NOTE %m: CLKIN_PERIOD is %0.3f ns, but the clock at the block runs at %0.3f ns",
                     CLKIN_PERIOD, measured / 1000.0);
    endtask

    always @(posedge run)
        tell_period($bitstoreal(period_bits));

    tsy_sim_ratio_clock #(.MULT(1), .DIV(1)) clk0 (ref_clk, run, period_bits, shift_bits, CLK0);
    tsy_sim_ratio_clock #(.MULT(1), .DIV(1), .PHASE(0.25)) clk90 (ref_clk, run, period_bits, shift_bits, CLK90);
    tsy_sim_ratio_clock #(.MULT(1), .DIV(1), .PHASE(0.5)) clk180 (ref_clk, run, period_bits, shift_bits, CLK180);
    tsy_sim_ratio_clock #(.MULT(1), .DIV(1), .PHASE(0.75)) clk270 (ref_clk, run, period_bits, shift_bits, CLK270);
    tsy_sim_ratio_clock #(.MULT(2), .DIV(1)) clk2x (ref_clk, run, period_bits, shift_bits, CLK2X);
    tsy_sim_ratio_clock #(.MULT(2), .DIV(1), .PHASE(0.5)) clk2x180 (ref_clk, run, period_bits, shift_bits, CLK2X180);
    tsy_sim_ratio_clock #(.MULT(2), .DIV(DV_HALVES)) clkdv (ref_clk, run, period_bits, shift_bits, CLKDV);
    tsy_sim_ratio_clock #(.MULT(CLKFX_MULTIPLY), .DIV(CLKFX_DIVIDE)) clkfx (ref_clk, run, period_bits, shift_bits, CLKFX);
    tsy_sim_ratio_clock #(.MULT(CLKFX_MULTIPLY), .DIV(CLKFX_DIVIDE), .PHASE(0.5))
        clkfx180 (ref_clk, run, period_bits, shift_bits, CLKFX180);

    // The feedback passes through the fixed shift too; the lock looks at its
    // edges against the shifted grid by comparing with CLK0 itself.
    tsy_sim_lock #(.FB_MULT(FB_MULT), .FB_DIV(1)) lock (
        .ref_clk(CLK0), .fb_clk(CLKFB), .run(run), .ref_period_bits(period_bits), .locked(LOCKED));
endmodule
