`timescale 1ps / 1ps
// DCM_SP: behaviour in tsy_sim_dcm, through the shell both DCM names share.
`define TSY_SIM_DCM_NAME DCM_SP
`include "tsy_sim_dcm_with_status.vh"
