/*
 * Implements the message stream twice: a batch stream that writes each message or question as one
 * prefixed line, and a recording stream that keeps every message, log line and question as an
 * entry for tests and answers questions from a script. Both count errors through the base class.
 */
#include "wiz/Tsy_MessageStreams.h"

#include <iostream>

namespace {

// Messages are written as the pages compose them; trailing line breaks of
// multi-line reports add nothing on a console.
std::string withoutTrailingBreaks(const StringBase& text)
{
    std::string s = text.str();
    // Trailing spaces go too, so a text ending in a line break, a space and another line break
    // prints without any of them.
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

} // namespace

Tsy_BatchStream::Tsy_BatchStream() : out_(std::cerr) {}

Tsy_BatchStream::Tsy_BatchStream(std::ostream& out) : out_(out) {}

void Tsy_BatchStream::Message(const StringBase& text, bool isError, bool, bool)
{
    CountError(isError);
    // The two layout flags mean nothing on a console and are ignored; std::endl flushes each line.
    out_ << (isError ? "ERROR: " : "INFO: ") << withoutTrailingBreaks(text) << std::endl;
}

int Tsy_BatchStream::Ask(const StringBase& question, const StringBase&)
{
    out_ << "INFO: " << withoutTrailingBreaks(question) << std::endl;
    // A question is not counted as an error.
    return 1;
}

void Tsy_RecordingStream::Message(const StringBase& text, bool isError, bool flag2, bool multiLineReport)
{
    CountError(isError);
    entries_.push_back(Entry{text, isError, flag2, multiLineReport, false, false});
}

void Tsy_RecordingStream::Log(const StringBase& text, bool isError)
{
    CountError(isError);
    // Kept apart from Message so a test can tell logged lines by their logged flag; errors still
    // count.
    entries_.push_back(Entry{text, isError, false, false, false, true});
}

int Tsy_RecordingStream::Ask(const StringBase& question, const StringBase&)
{
    entries_.push_back(Entry{question, false, false, false, true, false});
    // Scripted answers are used once each, first in, first out; after them every question gets the
    // default, which is 1 unless set.
    if (answers_.empty())
        return defaultAnswer_;
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::vector<StringBase> Tsy_RecordingStream::Texts() const
{
    std::vector<StringBase> out;
    for (const auto& e : entries_)
        out.push_back(e.text);
    return out;
}

std::vector<StringBase> Tsy_RecordingStream::Errors() const
{
    std::vector<StringBase> out;
    // Questions are left out, so a question's text never shows among the errors or the notes.
    for (const auto& e : entries_)
        if (e.isError && !e.question)
            out.push_back(e.text);
    return out;
}

std::vector<StringBase> Tsy_RecordingStream::Notes() const
{
    std::vector<StringBase> out;
    for (const auto& e : entries_)
        if (!e.isError && !e.question)
            out.push_back(e.text);
    return out;
}

std::vector<StringBase> Tsy_RecordingStream::Questions() const
{
    std::vector<StringBase> out;
    for (const auto& e : entries_)
        if (e.question)
            out.push_back(e.text);
    return out;
}
