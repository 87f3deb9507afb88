`timescale 1ps / 1ps
// Watches one clock of a design under test while measuring is high: counts
// its rising edges, keeps the first and last, adds up its high times and
// reports the first edges themselves, so their phase can be checked one by
// one against the source's edge grid.
module tsy_sim_probe #(
    parameter integer ID = 0,
    parameter integer EDGES_REPORTED = 64
) (
    input wire clk,
    input wire measuring
);
    integer rises = 0;
    integer highs = 0;
    real first_rise = 0.0;
    real last_rise = 0.0;
    real high_sum = 0.0;

    always @(posedge clk) begin
        if (measuring) begin
            if (rises == 0)
                first_rise = $realtime;
            last_rise = $realtime;
            if (rises < EDGES_REPORTED)
                $display("PENDRA_RISE %0d %0.3f", ID, $realtime);
            rises = rises + 1;
        end
    end

    always @(negedge clk) begin
        if (measuring && rises > 0) begin
            high_sum = high_sum + ($realtime - last_rise);
            highs = highs + 1;
        end
    end

    task report;
        $display("PENDRA_PROBE %0d %0d %0.3f %0.3f %0d %0.3f", ID, rises, first_rise, last_rise, highs, high_sum);
    endtask
endmodule
