`timescale 1ps / 1ps
// DCM: behaviour in tsy_sim_dcm. CLKIN_PERIOD is only checked against the
// clock really driven and the tuning attributes change nothing in simulation;
// the variable phase shift, the status and the reconfiguration port rest at zero.
module DCM #(
    parameter real CLKDV_DIVIDE = 2.0,
    parameter integer CLKFX_DIVIDE = 1,
    parameter integer CLKFX_MULTIPLY = 2,
    parameter CLKIN_DIVIDE_BY_2 = "FALSE",
    parameter real CLKIN_PERIOD = 10.0,
    parameter CLKOUT_PHASE_SHIFT = "NONE",
    parameter CLK_FEEDBACK = "1X",
    parameter DESKEW_ADJUST = "SYSTEM_SYNCHRONOUS",
    parameter DFS_FREQUENCY_MODE = "LOW",
    parameter DLL_FREQUENCY_MODE = "LOW",
    parameter DUTY_CYCLE_CORRECTION = "TRUE",
    parameter FACTORY_JF = 16'hC080,
    parameter integer PHASE_SHIFT = 0,
    parameter STARTUP_WAIT = "FALSE"
) (
    input wire CLKIN,
    input wire CLKFB,
    input wire RST,
    input wire PSEN,
    input wire PSINCDEC,
    input wire PSCLK,
    input wire DSSEN,
    output wire CLK0,
    output wire CLK90,
    output wire CLK180,
    output wire CLK270,
    output wire CLK2X,
    output wire CLK2X180,
    output wire CLKDV,
    output wire CLKFX,
    output wire CLKFX180,
    output wire LOCKED,
    output wire PSDONE,
    output wire [7:0] STATUS
);
    tsy_sim_dcm #(
        .CLKDV_DIVIDE(CLKDV_DIVIDE), .CLKFX_DIVIDE(CLKFX_DIVIDE), .CLKFX_MULTIPLY(CLKFX_MULTIPLY),
        .CLKIN_DIVIDE_BY_2(CLKIN_DIVIDE_BY_2), .CLKIN_PERIOD(CLKIN_PERIOD), .CLKOUT_PHASE_SHIFT(CLKOUT_PHASE_SHIFT),
        .CLK_FEEDBACK(CLK_FEEDBACK), .PHASE_SHIFT(PHASE_SHIFT)
    ) dcm (CLKIN, CLKFB, RST, CLK0, CLK90, CLK180, CLK270, CLK2X, CLK2X180, CLKDV, CLKFX, CLKFX180, LOCKED);
    assign PSDONE = 1'b0;
    assign STATUS = 8'b0;
endmodule
