#pragma once
// The buffer records an output pin carries: a list of buffers numbered from 1
// without gaps ("TSY_CLKBUFTYPE%d" and its "_NOEDIT" state, and the
// "TSY_CLKBUF%d_..." names of the buffer's ports). The Clock Buffers page,
// the View/Edit Buffer dialog and General Setup write them; design
// generation reads them. This is the one place that spells the record names
// and reads buffer numbers back out of them.

#include "port/StringBase.h"

class Tsy_Pin;

namespace Tsy_BufferRecords {

// Row states, as recorded in "TSY_CLKBUFTYPE%d_NOEDIT".
enum RowState { StateDisabled = 0, StateEnabled = 1, StateFeedback = 2, StateDefault = 3 };

// The name a buffer type is shown under; a type we do not know shows as stored.
StringBase ShownName(const StringBase& type);
// The picture of the type in the image registry; empty when it has none.
StringBase PictureName(const StringBase& type);
// Two inputs, I0 and I1: BUFGMUX, BUFGMUX_TALDOR4, BUFGMUX_CTRL, BUFGCTRL.
bool IsMuxType(const StringBase& type);
// Types that take a dedicated global clock buffer: BUFG, BUFGCE and the muxes.
bool IsGlobalType(const StringBase& type);

// The names of buffer n's records.
StringBase TypeRecord(int n);                         // "TSY_CLKBUFTYPE<n>"
StringBase StateRecord(int n);                        // "TSY_CLKBUFTYPE<n>_NOEDIT"
StringBase BlockNameRecord(int n);                    // "TSY_CLKBUF<n>_BLKNAME"
StringBase SignalRecord(int n, const char* port);     // "TSY_CLKBUF<n>_<port>_SIGNAME"
StringBase PinRecord(int n, const char* port);        // "TSY_CLKBUF<n>_<port>_PINNAME"

// The type of buffer n; empty when the pin or the record is missing.
StringBase TypeOf(const Tsy_Pin* pin, int n);
// The state recorded for buffer n; no pin or no record reads as enabled.
int ReadRowState(int n, const Tsy_Pin* pin);
// Records the type of buffer n and its state (enabled removes the state record).
void WriteBufferType(Tsy_Pin* pin, int n, const StringBase& type, int state);
void WriteRowState(Tsy_Pin* pin, int n, int state);
// Whether buffer n's state record holds exactly that state text (a
// Tsy_BufState word, in any case); reads the record as written, where
// ReadRowState folds unknown texts into "disabled".
bool HasState(const Tsy_Pin* pin, int n, const char* state);

// The smallest n whose "TSY_CLKBUFTYPE%d" is empty.
int NextFreeBuffer(const Tsy_Pin* pin);
// The largest n with a "TSY_CLKBUFTYPE<n>" record (whatever its value), 0
// when none.
int HighestBuffer(const Tsy_Pin* pin);
// Whether the pin carries any attribute named "TSY_CLKBUFTYPE...".
bool HasAnyBufferRecord(const Tsy_Pin* pin);
// Whether the pin holds a buffer with a type under a number other than n.
bool HasOtherBuffer(const Tsy_Pin* pin, int n);

// The buffer number a record name belongs to ("TSY_CLKBUFTYPE3_NOEDIT" and
// "TSY_CLKBUF3_O_SIGNAME" give 3), 0 for any other name. A number is one to
// four digits without a leading zero, followed by nothing or by "_" (a
// "TSY_CLKBUF<n>" name always has its port or kind after the number). head
// and tail get the text around the number.
int BufferNumberOf(const StringBase& attrName, StringBase* head = nullptr, StringBase* tail = nullptr);
// Removes every record of buffer n, keeping the other buffers' numbers.
void ClearBuffer(Tsy_Pin* pin, int n);
// Removes buffer n and moves each later buffer k down to k - 1, so that the
// list stays without gaps.
void RemoveBuffer(Tsy_Pin* pin, int n);

} // namespace Tsy_BufferRecords
