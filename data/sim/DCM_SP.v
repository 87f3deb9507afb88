`timescale 1ps / 1ps
// DCM_SP: behaviour in tsy_sim_dcm. CLKIN_PERIOD is only checked against the
// clock really driven and the tuning attributes change nothing in simulation;
// the variable phase shift and the status rest at zero.
module DCM_SP #(
`include "tsy_sim_dcm_attributes.vh"
) (
    input wire PSEN,
    input wire PSINCDEC,
    input wire PSCLK,
    input wire DSSEN,
    output wire PSDONE,
    output wire [7:0] STATUS,
`include "tsy_sim_dcm_ports.vh"
);
`include "tsy_sim_dcm_core.vh"
    assign PSDONE = 1'b0;
    assign STATUS = 8'b0;
endmodule
