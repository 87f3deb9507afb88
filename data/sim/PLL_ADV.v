`timescale 1ps / 1ps
// PLL_ADV: behaviour in tsy_sim_pll. The periods are only checked against the
// clocks really driven; bandwidth, compensation and jitter change nothing in
// simulation. The CLKOUTDCMn attributes are accepted but, as in the device,
// CLKOUTDCMn follows the CLKOUTn counter; the reconfiguration port rests at zero.
module PLL_ADV #(
    parameter real CLKIN1_PERIOD = 10.0,
    parameter real CLKIN2_PERIOD = 10.0,
    parameter integer CLKOUTDCM0_DIVIDE = 8, parameter real CLKOUTDCM0_DUTY_CYCLE = 0.5, parameter real CLKOUTDCM0_PHASE = 0.0,
    parameter integer CLKOUTDCM1_DIVIDE = 8, parameter real CLKOUTDCM1_DUTY_CYCLE = 0.5, parameter real CLKOUTDCM1_PHASE = 0.0,
    parameter integer CLKOUTDCM2_DIVIDE = 8, parameter real CLKOUTDCM2_DUTY_CYCLE = 0.5, parameter real CLKOUTDCM2_PHASE = 0.0,
    parameter integer CLKOUTDCM3_DIVIDE = 8, parameter real CLKOUTDCM3_DUTY_CYCLE = 0.5, parameter real CLKOUTDCM3_PHASE = 0.0,
    parameter integer CLKOUTDCM4_DIVIDE = 8, parameter real CLKOUTDCM4_DUTY_CYCLE = 0.5, parameter real CLKOUTDCM4_PHASE = 0.0,
    parameter integer CLKOUTDCM5_DIVIDE = 8, parameter real CLKOUTDCM5_DUTY_CYCLE = 0.5, parameter real CLKOUTDCM5_PHASE = 0.0,
`include "tsy_sim_pll_attributes.vh"
) (
    input wire CLKIN1,
    input wire CLKIN2,
    input wire CLKINSEL,
    input wire CLKFBIN,
    input wire RST,
    input wire REL,
    input wire [4:0] DADDR,
    input wire [15:0] DI,
    input wire DWE,
    input wire DEN,
    input wire DCLK,
    output wire CLKOUT0,
    output wire CLKOUT1,
    output wire CLKOUT2,
    output wire CLKOUT3,
    output wire CLKOUT4,
    output wire CLKOUT5,
    output wire CLKOUTDCM0,
    output wire CLKOUTDCM1,
    output wire CLKOUTDCM2,
    output wire CLKOUTDCM3,
    output wire CLKOUTDCM4,
    output wire CLKOUTDCM5,
    output wire CLKFBOUT,
    output wire CLKFBDCM,
    output wire LOCKED,
    output wire [15:0] DO,
    output wire DRDY
);
    wire [5:0] counters;
    tsy_sim_pll #(
        .CLKIN1_PERIOD(CLKIN1_PERIOD), .CLKIN2_PERIOD(CLKIN2_PERIOD),
`include "tsy_sim_pll_settings.vh"
    ) pll (
        .CLKIN1(CLKIN1), .CLKIN2(CLKIN2), .CLKINSEL(CLKINSEL), .CLKFBIN(CLKFBIN), .RST(RST),
        .CLKOUT(counters), .CLKFBOUT(CLKFBOUT), .LOCKED(LOCKED));
    assign {CLKOUT5, CLKOUT4, CLKOUT3, CLKOUT2, CLKOUT1, CLKOUT0} = counters;
    assign {CLKOUTDCM5, CLKOUTDCM4, CLKOUTDCM3, CLKOUTDCM2, CLKOUTDCM1, CLKOUTDCM0} = counters;
    assign CLKFBDCM = CLKFBOUT;
    assign DO = 16'b0;
    assign DRDY = 1'b0;
endmodule
