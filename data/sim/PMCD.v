`timescale 1ps / 1ps
// Phase-matched clock divider. CLKA1 to CLKD1 pass their inputs; CLKA1D2,
// CLKA1D4 and CLKA1D8 divide CLKA, and all outputs rise together on the CLKA
// edge where the dividers start, so they stay phase matched. Reset holds
// every output low; the outputs start on the first rising edge of the
// RST_DEASSERT_CLK input after reset falls, and with EN_REL the dividers
// wait for REL as well (two PMCDs then start on the same edge).
module PMCD #(
    parameter EN_REL = "FALSE",
    parameter RST_DEASSERT_CLK = "CLKA"
) (
    input wire CLKA,
    input wire CLKB,
    input wire CLKC,
    input wire CLKD,
    input wire RST,
    input wire REL,
    output wire CLKA1,
    output wire CLKA1D2,
    output wire CLKA1D4,
    output wire CLKA1D8,
    output wire CLKB1,
    output wire CLKC1,
    output wire CLKD1
);
    wire release_clk = RST_DEASSERT_CLK == "CLKB" ? CLKB : RST_DEASSERT_CLK == "CLKC" ? CLKC
                     : RST_DEASSERT_CLK == "CLKD" ? CLKD : CLKA;
    reg enabled = 1'b0;
    always @(posedge release_clk or posedge RST)
        enabled <= RST ? 1'b0 : 1'b1;

    reg dividing = 1'b0;
    reg [2:0] count = 3'd0;
    always @(posedge CLKA or posedge RST) begin
        if (RST) begin
            dividing <= 1'b0;
            count <= 3'd0;
        end else if (dividing) begin
            count <= count + 3'd1;
        end else if (enabled && (EN_REL != "TRUE" || REL)) begin
            dividing <= 1'b1;
            count <= 3'd0;
        end
    end

    assign CLKA1 = CLKA & enabled;
    assign CLKB1 = CLKB & enabled;
    assign CLKC1 = CLKC & enabled;
    assign CLKD1 = CLKD & enabled;
    // Each divided output is high in the first half of its own count.
    assign CLKA1D2 = dividing & (count[0] == 1'b0);
    assign CLKA1D4 = dividing & (count[1] == 1'b0);
    assign CLKA1D8 = dividing & (count[2] == 1'b0);
endmodule
