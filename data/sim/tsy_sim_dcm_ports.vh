// The ports every DCM primitive has, and tsy_sim_dcm with them: the input
// clock, the feedback, the reset, the clock outputs and LOCKED. A primitive
// lists its own ports first.
    input wire CLKIN,
    input wire CLKFB,
    input wire RST,
    output wire CLK0,
    output wire CLK90,
    output wire CLK180,
    output wire CLK270,
    output wire CLK2X,
    output wire CLK2X180,
    output wire CLKDV,
    output wire CLKFX,
    output wire CLKFX180,
    output wire LOCKED
