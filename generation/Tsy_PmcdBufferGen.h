#pragma once
// The buffers of the PMCD outputs. In PMCD designs the Clock Buffers page
// records its buffers on the outputs of the PMCD (or of the two PMCDs), not
// of the DCM; this builds them from those records: the global buffers and
// clock multiplexers first, then the outputs on local routing, which mark
// the ports the first pass left. The buffer on the PMCD output that carries
// the DCM's feedback clock also closes the DCM's loop.

#include "port/StringBase.h"

#include <vector>

class Tsy_Block;
class Tsy_Pin;
struct Tsy_GenContext;

class Tsy_PmcdBufferGen {
public:
    explicit Tsy_PmcdBufferGen(Tsy_GenContext& context);

    // pmcds: the PMCD of a single configuration, or instances 1 and 2. False
    // when a buffer could not be built (a message says why); what was built
    // stays.
    bool GenerateBuffers(const std::vector<Tsy_Block*>& pmcds, Tsy_Block* dcm);
    // Whether a buffer closed the DCM's feedback loop.
    bool ClosedFeedback() const { return feedbackClosed_; }

    // The name itself when no block (or port) of this run holds it, else the
    // first free of name1 .. name99 (the name itself when all are taken);
    // with registered set it is noted as taken.
    StringBase MakeUniqueName(const StringBase& name, bool port, bool registered);

private:
    struct Row {
        Tsy_Block* pmcd;
        Tsy_Pin* pin;
        int n;
        StringBase type;
        int inst; // 1, or 2 for the second PMCD
    };

    std::vector<Row> rowsOf(const std::vector<Tsy_Block*>& pmcds) const;
    // The name the PMCD page gave the output: it stands for the output in
    // the default names of its buffers.
    static StringBase BaseName(const Tsy_Pin* pin);
    StringBase Recorded(const Row& row, const char* port);
    StringBase RecordedOr(const Row& row, const char* port, const StringBase& fallback);
    StringBase BlockName(const Row& row);
    StringBase OutputPort(const Row& row, const StringBase& fallback);
    Tsy_Pin* SecondInput(const Row& row, const std::vector<Tsy_Block*>& pmcds);
    StringBase SecondInputNet(const Tsy_Pin* second) const;

    bool BuildSingleInput(const Row& row);
    bool BuildMux(const Row& row, const std::vector<Tsy_Block*>& pmcds);
    void BuildLocalRouting(const Row& row);
    void ControlPin(Tsy_Block* block, const char* pin, const StringBase& port);
    // The BUFG's output: the output port, or CLKFB_IN that closes the loop.
    void ConnectOutput(const Row& row, Tsy_Block* buffer, const StringBase& port);
    void DropParallelAssociations(const std::vector<Row>& rows);

    Tsy_GenContext& ctx_;
    Tsy_Block* dcm_ = nullptr;
    StringBase feedbackOutput_; // the PMCD output that carries the feedback
    bool feedbackClosed_ = false;
    std::vector<StringBase> blockNames_;
    std::vector<StringBase> portNames_;
};
