`timescale 1ps / 1ps
// DCM_PS: behaviour in tsy_sim_dcm. CLKIN_PERIOD is only checked against the
// clock really driven and the tuning attributes change nothing in simulation;
// the variable phase shift and the status word rest at zero.
module DCM_PS #(
    parameter DCM_AUTOCALIBRATION = "TRUE",
    parameter DCM_PERFORMANCE_MODE = "MAX_SPEED",
    parameter SIM_DEVICE = "TALDOR5",
`include "tsy_sim_dcm_attributes.vh"
) (
    input wire PSEN,
    input wire PSINCDEC,
    input wire PSCLK,
    output wire PSDONE,
    output wire [15:0] DO,
`include "tsy_sim_dcm_ports.vh"
);
`include "tsy_sim_dcm_core.vh"
    assign PSDONE = 1'b0;
    assign DO = 16'b0;
endmodule
