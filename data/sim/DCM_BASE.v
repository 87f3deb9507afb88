`timescale 1ps / 1ps
// DCM_BASE: behaviour in tsy_sim_dcm. CLKIN_PERIOD is only checked against
// the clock really driven and the tuning attributes change nothing in
// simulation.
module DCM_BASE #(
    parameter DCM_AUTOCALIBRATION = "TRUE",
    parameter DCM_PERFORMANCE_MODE = "MAX_SPEED",
    parameter SIM_DEVICE = "TALDOR5",
`include "tsy_sim_dcm_attributes.vh"
) (
`include "tsy_sim_dcm_ports.vh"
);
`include "tsy_sim_dcm_core.vh"
endmodule
