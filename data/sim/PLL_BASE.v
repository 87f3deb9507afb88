`timescale 1ps / 1ps
// PLL_BASE: behaviour in tsy_sim_pll. The period is only checked against the
// clock really driven; bandwidth, compensation and jitter change nothing in
// simulation.
module PLL_BASE #(
    parameter BANDWIDTH = "OPTIMIZED",
    parameter integer CLKFBOUT_MULT = 8,
    parameter real CLKIN1_PERIOD = 10.0,
    parameter integer CLKOUT0_DIVIDE = 8, parameter real CLKOUT0_DUTY_CYCLE = 0.5, parameter real CLKOUT0_PHASE = 0.0,
    parameter integer CLKOUT1_DIVIDE = 8, parameter real CLKOUT1_DUTY_CYCLE = 0.5, parameter real CLKOUT1_PHASE = 0.0,
    parameter integer CLKOUT2_DIVIDE = 8, parameter real CLKOUT2_DUTY_CYCLE = 0.5, parameter real CLKOUT2_PHASE = 0.0,
    parameter integer CLKOUT3_DIVIDE = 8, parameter real CLKOUT3_DUTY_CYCLE = 0.5, parameter real CLKOUT3_PHASE = 0.0,
    parameter integer CLKOUT4_DIVIDE = 8, parameter real CLKOUT4_DUTY_CYCLE = 0.5, parameter real CLKOUT4_PHASE = 0.0,
    parameter integer CLKOUT5_DIVIDE = 8, parameter real CLKOUT5_DUTY_CYCLE = 0.5, parameter real CLKOUT5_PHASE = 0.0,
    parameter COMPENSATION = "SYSTEM_SYNCHRONOUS",
    parameter integer DIVCLK_DIVIDE = 1,
    parameter real REF_JITTER = 0.1,
    parameter RESET_ON_LOSS_OF_LOCK = "FALSE"
) (
    input wire CLKIN1,
    input wire CLKFBIN,
    input wire RST,
    output wire CLKOUT0,
    output wire CLKOUT1,
    output wire CLKOUT2,
    output wire CLKOUT3,
    output wire CLKOUT4,
    output wire CLKOUT5,
    output wire CLKFBOUT,
    output wire LOCKED
);
    wire [5:0] counters;
    tsy_sim_pll #(
        .CLKFBOUT_MULT(CLKFBOUT_MULT), .DIVCLK_DIVIDE(DIVCLK_DIVIDE),
        .CLKIN1_PERIOD(CLKIN1_PERIOD), .CLKIN2_PERIOD(0.0),
        .CLKOUT0_DIVIDE(CLKOUT0_DIVIDE), .CLKOUT0_PHASE(CLKOUT0_PHASE), .CLKOUT0_DUTY_CYCLE(CLKOUT0_DUTY_CYCLE),
        .CLKOUT1_DIVIDE(CLKOUT1_DIVIDE), .CLKOUT1_PHASE(CLKOUT1_PHASE), .CLKOUT1_DUTY_CYCLE(CLKOUT1_DUTY_CYCLE),
        .CLKOUT2_DIVIDE(CLKOUT2_DIVIDE), .CLKOUT2_PHASE(CLKOUT2_PHASE), .CLKOUT2_DUTY_CYCLE(CLKOUT2_DUTY_CYCLE),
        .CLKOUT3_DIVIDE(CLKOUT3_DIVIDE), .CLKOUT3_PHASE(CLKOUT3_PHASE), .CLKOUT3_DUTY_CYCLE(CLKOUT3_DUTY_CYCLE),
        .CLKOUT4_DIVIDE(CLKOUT4_DIVIDE), .CLKOUT4_PHASE(CLKOUT4_PHASE), .CLKOUT4_DUTY_CYCLE(CLKOUT4_DUTY_CYCLE),
        .CLKOUT5_DIVIDE(CLKOUT5_DIVIDE), .CLKOUT5_PHASE(CLKOUT5_PHASE), .CLKOUT5_DUTY_CYCLE(CLKOUT5_DUTY_CYCLE)
    ) pll (
        .CLKIN1(CLKIN1), .CLKIN2(1'b0), .CLKINSEL(1'b1), .CLKFBIN(CLKFBIN), .RST(RST),
        .CLKOUT(counters), .CLKFBOUT(CLKFBOUT), .LOCKED(LOCKED));
    assign {CLKOUT5, CLKOUT4, CLKOUT3, CLKOUT2, CLKOUT1, CLKOUT0} = counters;
endmodule
