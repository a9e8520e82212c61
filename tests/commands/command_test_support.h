#pragma once
// Helpers of the command tests: a view that records every hint, commands
// whose behaviour a test sets, and the saved bytes of a document.
#include "commands/CommandBase.h"
#include "commands/ZoFlashDocument.h"

#include <wx/docview.h>
#include <wx/mstream.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace command_test {

using Bytes = std::vector<std::uint8_t>;

// The nine refresh answers of a hint as bits, in the order the views ask.
enum EHintBits : unsigned {
    kProperties = 1u << 0,
    kLibrary = 1u << 1,
    kPages = 1u << 2,
    kItems = 1u << 3,
    kPane0 = 1u << 4,
    kPane1 = 1u << 5,
    kStage = 1u << 6,
    kSelectFlag = 1u << 7,
    kPagesAndItems = 1u << 8,
};

inline unsigned HintBits(NZoCommand::CCommandBase& command, bool done)
{
    return (command.ChangesProperties(done) ? kProperties : 0u) | (command.ChangesLibrary(done) ? kLibrary : 0u) |
           (command.ChangesPages(done) ? kPages : 0u) | (command.ChangesItems(done) ? kItems : 0u) |
           (command.ChangesPane0(done) ? kPane0 : 0u) | (command.ChangesPane1(done) ? kPane1 : 0u) |
           (command.ChangesStage(done) ? kStage : 0u) | (command.GetSelectFlag(done) ? kSelectFlag : 0u) |
           (command.ChangesPagesAndItems(done) ? kPagesAndItems : 0u);
}

// What a view learnt from one hint, read while the hint was delivered.
struct SHint
{
    bool done = false;
    int commandId = 0;
    unsigned bits = 0;
    int depth = 0;
};

// A view that records the hints it receives and may act on each one.
class CRecordingView : public wxView
{
public:
    // Leaves the document when destroyed; the document stays open.
    explicit CRecordingView(CZoFlashDocument& document) { SetDocument(&document); }

    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override
    {
        auto* what = dynamic_cast<NZoCommand::CWhatWasDone*>(hint);
        if (!what)
            return;
        hints.push_back({what->IsDone(), what->GetCommand()->GetCommandId(),
                         HintBits(*what->GetCommand(), what->IsDone()), CZoFlashDocument::GetSubmitDepth()});
        if (onHint)
            onHint(*what);
    }

    std::vector<SHint> hints;
    std::function<void(NZoCommand::CWhatWasDone&)> onHint;
};

// Counts of what test commands went through, shared by a test's commands.
struct SCommandLog
{
    int constructed = 0;
    int destroyed = 0;
    int doIt = 0;
    int undoIt = 0;
};

// A command whose answers the test sets.
class CTestCommand : public NZoCommand::CCommandBase
{
public:
    CTestCommand(int id, CZoFlashDocument& document, SCommandLog& log, bool result = true)
        : CCommandBase(id, &document), m_log(log), m_result(result)
    {
        ++m_log.constructed;
    }
    ~CTestCommand() override { ++m_log.destroyed; }

    bool IsWorthSubmitting() const override { return worth; }
    bool DoIt() override
    {
        ++m_log.doIt;
        if (throwOnDo)
            throw std::runtime_error("bad content");
        return m_result;
    }
    bool UndoIt() override
    {
        ++m_log.undoIt;
        return true;
    }
    bool ChangesItems(bool) override { return true; }

    bool worth = true;
    bool throwOnDo = false;

private:
    SCommandLog& m_log;
    bool m_result;
};

inline Bytes SavedBytes(CZoFlashDocument& document)
{
    wxMemoryOutputStream out;
    if (!document.SaveToStream(out))
        return {};
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline bool LoadBytes(CZoFlashDocument& document, const Bytes& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return document.LoadFromStream(in);
}

} // namespace command_test
