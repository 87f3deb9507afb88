// The attributes every DCM primitive takes. tsy_sim_dcm_core.vh hands the
// ones that shape the clocks to tsy_sim_dcm; the tuning attributes change
// nothing in simulation.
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
