// The attributes both PLL primitives take. tsy_sim_pll_settings.vh hands
// the ones that shape the clocks to tsy_sim_pll; bandwidth, compensation and
// jitter change nothing in simulation.
    parameter BANDWIDTH = "OPTIMIZED",
    parameter integer CLKFBOUT_MULT = 8,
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
