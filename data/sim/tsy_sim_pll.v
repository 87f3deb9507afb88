`timescale 1ps / 1ps
// The behaviour shared by the PLL primitives. The oscillator runs at
// M / D times the selected input (CLKINSEL high takes CLKIN1); each output
// counter divides it by its CLKOUTn_DIVIDE, starts CLKOUTn_PHASE degrees of
// its own period late and stays high for CLKOUTn_DUTY_CYCLE of it. CLKOUTn
// and CLKOUTDCMn share one counter, so both follow the CLKOUTn settings.
// The feedback outputs run at the input rate divided by D; LOCKED rises once
// CLKFBIN shows that rate on the input's edge grid.
module tsy_sim_pll #(
    parameter integer CLKFBOUT_MULT = 8,
    parameter integer DIVCLK_DIVIDE = 1,
    parameter real CLKIN1_PERIOD = 0.0,
    parameter real CLKIN2_PERIOD = 0.0,
    parameter integer CLKOUT0_DIVIDE = 8, parameter real CLKOUT0_PHASE = 0.0, parameter real CLKOUT0_DUTY_CYCLE = 0.5,
    parameter integer CLKOUT1_DIVIDE = 8, parameter real CLKOUT1_PHASE = 0.0, parameter real CLKOUT1_DUTY_CYCLE = 0.5,
    parameter integer CLKOUT2_DIVIDE = 8, parameter real CLKOUT2_PHASE = 0.0, parameter real CLKOUT2_DUTY_CYCLE = 0.5,
    parameter integer CLKOUT3_DIVIDE = 8, parameter real CLKOUT3_PHASE = 0.0, parameter real CLKOUT3_DUTY_CYCLE = 0.5,
    parameter integer CLKOUT4_DIVIDE = 8, parameter real CLKOUT4_PHASE = 0.0, parameter real CLKOUT4_DUTY_CYCLE = 0.5,
    parameter integer CLKOUT5_DIVIDE = 8, parameter real CLKOUT5_PHASE = 0.0, parameter real CLKOUT5_DUTY_CYCLE = 0.5
) (
    input wire CLKIN1,
    input wire CLKIN2,
    input wire CLKINSEL,
    input wire CLKFBIN,
    input wire RST,
    output wire [5:0] CLKOUT,
    output wire CLKFBOUT,
    output wire LOCKED
);
    localparam integer SETTLE = 8;
    localparam integer M = CLKFBOUT_MULT;
    localparam integer D = DIVCLK_DIVIDE;

    wire ref_clk = CLKINSEL ? CLKIN1 : CLKIN2;

    wire run;
    wire [63:0] period_bits, no_delay;
    tsy_sim_period #(.SETTLE(SETTLE)) measure (ref_clk, RST, run, period_bits, no_delay);

    // The period the design states for the selected input, against the
    // clock really driven: a difference is worth a note (it changes nothing here).
    task tell_period;
        input real measured, stated;
        if (stated > 0.0 && (measured - stated * 1000.0 > 1.0 || stated * 1000.0 - measured > 1.0))
            $display("PENDRA_NOTE %m: the selected input's period is stated as %0.3f ns, but it runs at %0.3f ns",
                     stated, measured / 1000.0);
    endtask

    always @(posedge run)
        tell_period($bitstoreal(period_bits), CLKINSEL ? CLKIN1_PERIOD : CLKIN2_PERIOD);

    tsy_sim_ratio_clock #(.MULT(M), .DIV(D * CLKOUT0_DIVIDE), .PHASE(CLKOUT0_PHASE / 360.0),
        .DUTY(CLKOUT0_DUTY_CYCLE)) out0 (ref_clk, run, period_bits, no_delay, CLKOUT[0]);
    tsy_sim_ratio_clock #(.MULT(M), .DIV(D * CLKOUT1_DIVIDE), .PHASE(CLKOUT1_PHASE / 360.0),
        .DUTY(CLKOUT1_DUTY_CYCLE)) out1 (ref_clk, run, period_bits, no_delay, CLKOUT[1]);
    tsy_sim_ratio_clock #(.MULT(M), .DIV(D * CLKOUT2_DIVIDE), .PHASE(CLKOUT2_PHASE / 360.0),
        .DUTY(CLKOUT2_DUTY_CYCLE)) out2 (ref_clk, run, period_bits, no_delay, CLKOUT[2]);
    tsy_sim_ratio_clock #(.MULT(M), .DIV(D * CLKOUT3_DIVIDE), .PHASE(CLKOUT3_PHASE / 360.0),
        .DUTY(CLKOUT3_DUTY_CYCLE)) out3 (ref_clk, run, period_bits, no_delay, CLKOUT[3]);
    tsy_sim_ratio_clock #(.MULT(M), .DIV(D * CLKOUT4_DIVIDE), .PHASE(CLKOUT4_PHASE / 360.0),
        .DUTY(CLKOUT4_DUTY_CYCLE)) out4 (ref_clk, run, period_bits, no_delay, CLKOUT[4]);
    tsy_sim_ratio_clock #(.MULT(M), .DIV(D * CLKOUT5_DIVIDE), .PHASE(CLKOUT5_PHASE / 360.0),
        .DUTY(CLKOUT5_DUTY_CYCLE)) out5 (ref_clk, run, period_bits, no_delay, CLKOUT[5]);
    tsy_sim_ratio_clock #(.MULT(1), .DIV(D)) fbout (ref_clk, run, period_bits, no_delay, CLKFBOUT);

    tsy_sim_lock #(.FB_MULT(1), .FB_DIV(D)) lock (
        .ref_clk(ref_clk), .fb_clk(CLKFBIN), .run(run), .ref_period_bits(period_bits), .locked(LOCKED));
endmodule
