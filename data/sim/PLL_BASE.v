`timescale 1ps / 1ps
// PLL_BASE: behaviour in tsy_sim_pll. The period is only checked against the
// clock really driven; bandwidth, compensation and jitter change nothing in
// simulation.
module PLL_BASE #(
    parameter real CLKIN1_PERIOD = 10.0,
`include "tsy_sim_pll_attributes.vh"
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
        .CLKIN1_PERIOD(CLKIN1_PERIOD), .CLKIN2_PERIOD(0.0),
`include "tsy_sim_pll_settings.vh"
    ) pll (
        .CLKIN1(CLKIN1), .CLKIN2(1'b0), .CLKINSEL(1'b1), .CLKFBIN(CLKFBIN), .RST(RST),
        .CLKOUT(counters), .CLKFBOUT(CLKFBOUT), .LOCKED(LOCKED));
    assign {CLKOUT5, CLKOUT4, CLKOUT3, CLKOUT2, CLKOUT1, CLKOUT0} = counters;
endmodule
