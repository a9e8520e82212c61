/*
 * Undo history that also remembers which command was current at the last save. Undo and Redo share
 * one path, RunAsSubmission, which refuses to start inside another submission and reports through
 * the callback afterwards. Store settles the fate of the saved step first and only then lets the
 * base class change the list.
 */
#include "commands/ZoCommandProcessor.h"

#include "commands/ZoFlashDocument.h"

#include <utility>

namespace {

// Counts a running Do or Undo, also when it throws.
class CStepScope
{
public:
    explicit CStepScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~CStepScope() { --m_depth; }
    CStepScope(const CStepScope&) = delete;
    CStepScope& operator=(const CStepScope&) = delete;

private:
    int& m_depth;
};

}  // namespace

CZoCommandProcessor::CZoCommandProcessor(std::function<void()> stepChanged)
    : wxCommandProcessor(kMaxUndoSteps), m_stepChanged(std::move(stepChanged))
{
}

void CZoCommandProcessor::Store(wxCommand* command)
{
    // Must come first: the base class deletes commands while it stores, and the saved step is
    // known only by its pointer, which a later command could get again.
    NoteCommandsLeaving();
    wxCommandProcessor::Store(command);
}

bool CZoCommandProcessor::Undo()
{
    return RunAsSubmission([this] { return wxCommandProcessor::Undo(); });
}

bool CZoCommandProcessor::Redo()
{
    return RunAsSubmission([this] { return wxCommandProcessor::Redo(); });
}

template <class TStep>
bool CZoCommandProcessor::RunAsSubmission(TStep&& step)
{
    if (CZoFlashDocument::GetSubmitDepth() > 0)
        return false;
    bool ran = false;
    {
        CZoFlashDocument::CSubmitScope submitting;
        ran = step();
    }
    // The scope has closed by now, so the callback sees the submission depth as it was before the
    // step. It also runs when nothing was undone or redone; an exception skips it.
    StepChanged();
    return ran;
}

void CZoCommandProcessor::ClearCommands()
{
    // With the history gone, the present state is the only one left.
    if (IsAtSavedStep())
        m_savedCommand = nullptr;
    else
        LoseSavedStep();
    wxCommandProcessor::ClearCommands();
}

void CZoCommandProcessor::MarkSavedStep()
{
    m_savedCommand = GetCurrentCommand();
    m_savedStepReachable = true;
    MarkAsSaved();
}

bool CZoCommandProcessor::IsAtSavedStep() const
{
    return m_savedStepReachable && GetCurrentCommand() == m_savedCommand;
}

// The base class comes through here for Submit and for Redo alike, so IsInStep covers both.
bool CZoCommandProcessor::DoCommand(wxCommand& command)
{
    CStepScope step(m_stepDepth);
    return wxCommandProcessor::DoCommand(command);
}

bool CZoCommandProcessor::UndoCommand(wxCommand& command)
{
    CStepScope step(m_stepDepth);
    return wxCommandProcessor::UndoCommand(command);
}

void CZoCommandProcessor::NoteCommandsLeaving()
{
    wxList::compatibility_iterator cut = m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst();
    for (; cut; cut = cut->GetNext())
        if (cut->GetData() == m_savedCommand)
            LoseSavedStep();
    // With 256 steps up to the current one, a store drops the oldest. After one undo only 255
    // count: the redo step that is cut makes the room and nothing older goes.
    if (CountThroughCurrent() < static_cast<std::size_t>(GetMaxCommands()))
        return;
    // The oldest step is dropped: the state after it becomes the first one
    // the history can go back to, and the state before it is gone.
    const wxObject* oldest = m_commands.GetFirst()->GetData();
    if (m_savedCommand == oldest)
        m_savedCommand = nullptr;
    else if (!m_savedCommand)
        LoseSavedStep();
}

void CZoCommandProcessor::LoseSavedStep()
{
    m_savedCommand = nullptr;
    m_savedStepReachable = false;
}

std::size_t CZoCommandProcessor::CountThroughCurrent() const
{
    // Nothing is current in an empty history, and also when every stored step has been undone.
    if (!m_currentCommand)
        return 0;
    std::size_t count = 1;
    for (wxList::compatibility_iterator node = m_commands.GetFirst(); node && node != m_currentCommand;
         node = node->GetNext())
        ++count;
    return count;
}

void CZoCommandProcessor::StepChanged()
{
    if (m_stepChanged)
        m_stepChanged();
}
