`timescale 1ps / 1ps
// DCM: behaviour in tsy_sim_dcm, through the shell both DCM names share.
`define TSY_SIM_DCM_NAME DCM
`include "tsy_sim_dcm_with_status.vh"
