#pragma once
// The rules of the Clock Buffers page, without widgets: the sixteen buffer
// rows of the grid, derived from the buffer records of the source block's
// output pins; the default buffers written onto the pins; the conversion of
// designs written by older versions; a row put before the View/Edit Buffer
// dialog (or whatever runs the buffer editor) and written back; and the
// checks of Next. Batch runs use it directly; the page's controller shows it.

#include "pages/dcm/Tsy_BufferEdit.h"
#include "port/StringBase.h"

#include <functional>
#include <iosfwd>
#include <vector>

class Tsy_Block;
class Tsy_DCMwiz;
class Tsy_DCMwizPage;
class Tsy_Pin;
class Tsy_Signal;
class Tsy_WizData;

class Tsy_ClockBufRows {
public:
    static constexpr int kRows = 16;
    enum Mode { ModeGlobal = 0, ModeCustomize = 1 };

    struct Row {
        StringBase i0;
        StringBase i1;
        StringBase type;
        int bufIndex = 0; // the n of "TSY_CLKBUFTYPE%d" on the I0 pin
        int state = 1;
        int pmcdInst = 1;
        bool edited = false;
    };

    // A source output as the page lists it.
    struct Output {
        StringBase shown; // "CLK0", or "U2 CLKA1" in parallel PMCD designs
        StringBase pin;
        int pmcdInst = 1;
    };

    // page may be null; there is then nothing to load or store.
    Tsy_ClockBufRows(Tsy_DCMwizPage* page, int instNum);
    ~Tsy_ClockBufRows();
    Tsy_ClockBufRows(const Tsy_ClockBufRows&) = delete;
    Tsy_ClockBufRows& operator=(const Tsy_ClockBufRows&) = delete;

    void SetNamePrefix();
    void SetBatch(bool batch) { batch_ = batch; }

    // The page is shown: everything is read again from the design.
    void Enter();
    // Leaving by Back keeps what the user chose without checking it.
    void LeaveBack();
    // The two mode buttons.
    void ChooseGlobalBuffers();
    void ChooseCustomBuffers();
    // The mode as the user left it on the form.
    void SetMode(int mode) { mode_ = mode == ModeGlobal ? ModeGlobal : ModeCustomize; }

    void LoadFromBlock();
    void RefreshRows(bool reload);
    void AssignDefaultBuffers();
    bool StoreToBlock(bool validate);
    bool CheckFeedbackBuffer();
    bool CheckGlobalBufferCount();
    // PMCD designs: an internal 1X feedback runs through the PMCD output on
    // CLK0, which must then have a BUFG.
    bool CheckPmcdFeedbackBuffer();
    // PMCD designs: the rows never opened in the editor get their instance
    // and signal names recorded, as the editor's OK would have written them.
    void CompletePmcdRecords();
    void LoadFeedbackSettings(Tsy_Block* block);
    void ConvertLegacyBuffers(bool reload);
    // The type of buffer n of an output after its repairs, and its state.
    StringBase NormalizeBufferType(Tsy_Pin* pin, int n, const StringBase& output, int& state);
    void SetRow(int r, const StringBase& type, int n, const StringBase& i0, const StringBase& i1, int state);

    // Puts row r (1..16) before the buffer editor and writes back what it
    // leaves; in global-buffer mode, and on rows other pages fixed, nothing.
    void EditRow(int r);
    void AddBuffer();
    // How a row is put before the user; returns 1 for OK. Without a runner
    // (batch) every edit is cancelled.
    void SetEditRunner(std::function<int(Tsy_BufferEdit&)> runner) { editRunner_ = std::move(runner); }

    int GetMode() const { return mode_; }
    const Row& GetRow(int r) const;
    int GetLastUsedRow() const { return lastUsedRow_; }
    const std::vector<Output>& GetOutputs() const { return outputs_; }
    const StringBase& GetPmcdMode() const { return pmcdMode_; }
    const StringBase& GetNamePrefix() const { return prefix_; }
    const StringBase& GetFeedbackOutput() const { return fbOutput_; }
    bool IsLeftByBack() const { return leftByBack_; }
    Tsy_BufferEdit& Editor() { return editor_; }

    // What the form offers: the two modes, and Add Buffer.
    bool IsGlobalModeOffered() const { return globalModeOffered_; }
    bool IsCustomModeOffered() const { return customModeOffered_; }
    bool CanAddBuffer() const;
    // Whether a row can be opened in the editor now.
    bool IsRowEditable(int r) const;
    // One DCM or one PLL: the page's names carry no instance.
    bool IsSingleBlockType() const;
    bool IsPllDesign() const;
    int GetInstNum() const { return instNum_; }

private:
    bool isPmcdDesign() const;
    Tsy_Block* dcmBlock();
    Tsy_Block* pllBlock();
    // The block whose pins carry the records of the output.
    Tsy_Block* blockOf(const Output& output);
    Tsy_Pin* pinOf(const Output& output);
    void readPmcdMode();
    void buildOutputList();
    void defaultPass(bool dcmRules);
    bool takesNoDefaultRow(const Output& o) const;
    bool closesFeedbackLoop(const Output& o, bool internal) const;
    // Fills row r with a buffer of output o; returns the next row.
    int takeRow(int r, const StringBase& type, int n, const StringBase& i0, const StringBase& i1, int state,
                const Output& o);
    // The default pass fills the rows from row 1 (globalBufferRows,
    // recordedBufferRows) or from row r; each returns the first row it left
    // free. internal: the DCM's feedback loop is closed inside the design.
    int globalBufferRows(bool internal);
    int recordedBufferRows(bool internal);
    int recordedRowsOf(const Output& o, Tsy_Pin* pin, bool internal, int r);
    int defaultRowOf(const Output& o, Tsy_Pin* pin, bool internal, int r);
    StringBase shownFirstInput(const Output& o, const Tsy_Pin* pin, const StringBase& type, int state) const;
    // Legacy designs: buffer blocks and marked nets become buffer records.
    bool isLegacyConversionDue(bool reload) const;
    void convertLegacyOutput(const Output& o);
    void recordRouting(Tsy_Pin* pin, const Tsy_Signal* sig, const StringBase& net, const char* type);
    bool isLegacyBufferOn(const Tsy_Block& b, const StringBase& net) const;
    void recordLegacyBuffer(const Output& o, Tsy_Pin* pin, Tsy_Block& b);
    void recordLegacyMuxI1(const Output& o, Tsy_Pin* pin, int n, const Tsy_Block& mux);
    void dropExtraBuffers(Tsy_Pin* pin);
    void reportOverflow(const StringBase& output);
    bool internalFeedback() const;
    std::vector<StringBase> shownOutputs() const;
    int runEditor();
    void applyEdit(int r, bool isNew);

    Tsy_DCMwizPage* page_;
    Tsy_WizData* data_;
    Tsy_DCMwiz* wiz_;
    int wizType_;
    int mode_ = ModeGlobal;
    int instNum_;
    Row rows_[kRows + 1]; // rows 1..16; 0 unused
    int lastUsedRow_ = 0;
    bool clkoutDcm_ = false;
    bool leftByBack_ = false;
    bool messagesEnabled_ = true;
    bool batch_;
    bool globalModeOffered_ = true;
    bool customModeOffered_ = true;
    StringBase fbOutput_;
    StringBase fbSource_;
    StringBase clkFeedback_;
    StringBase prefix_;
    std::vector<Output> outputs_;
    StringBase pmcdMode_ = "NONE";
    Tsy_BufferEdit editor_;
    std::function<int(Tsy_BufferEdit&)> editRunner_;
};
