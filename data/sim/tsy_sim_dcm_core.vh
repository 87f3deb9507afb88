// The body of every DCM primitive: its clocks come from tsy_sim_dcm. Placed
// after the port list, so the primitive's own outputs are tied off below it.
    tsy_sim_dcm #(
        .CLKDV_DIVIDE(CLKDV_DIVIDE), .CLKFX_DIVIDE(CLKFX_DIVIDE), .CLKFX_MULTIPLY(CLKFX_MULTIPLY),
        .CLKIN_DIVIDE_BY_2(CLKIN_DIVIDE_BY_2), .CLKIN_PERIOD(CLKIN_PERIOD), .CLKOUT_PHASE_SHIFT(CLKOUT_PHASE_SHIFT),
        .CLK_FEEDBACK(CLK_FEEDBACK), .PHASE_SHIFT(PHASE_SHIFT)
    ) dcm (CLKIN, CLKFB, RST, CLK0, CLK90, CLK180, CLK270, CLK2X, CLK2X180, CLKDV, CLKFX, CLKFX180, LOCKED);
