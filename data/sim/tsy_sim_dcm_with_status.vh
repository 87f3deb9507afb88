// The DCM with a variable phase shift and a status word, as both DCM and
// DCM_SP present it: the file of each name defines TSY_SIM_DCM_NAME and
// includes this. CLKIN_PERIOD is only checked against the clock really
// driven and the tuning attributes change nothing in simulation; the
// variable phase shift and the status rest at zero.
module `TSY_SIM_DCM_NAME #(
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
`undef TSY_SIM_DCM_NAME
