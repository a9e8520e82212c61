#pragma once
// The undo history of one document: 256 steps, and the step at which the
// document was last saved. The framework's own dirty test cannot tell a
// saved step that fell out of the history (the oldest command dropped, or a
// redo branch cut off) from the empty history, so the saved step is tracked
// here and is never reached again once it has left.
#include <wx/cmdproc.h>

#include <functional>

class CZoCommandProcessor : public wxCommandProcessor
{
public:
    static constexpr int kMaxUndoSteps = 256;

    // stepChanged runs after every submission, undo and redo, so that the
    // document can bring its modified flag up to date.
    explicit CZoCommandProcessor(std::function<void()> stepChanged);

    void Store(wxCommand* command) override;
    // Undo and redo count as a submission in progress while they run (the
    // views update then, and may submit); during another submission they do
    // nothing and answer false.
    bool Undo() override;
    bool Redo() override;
    void ClearCommands() override;

    // The current step becomes the saved one.
    void MarkSavedStep();
    // Whether the current step is the saved one.
    bool IsAtSavedStep() const;
    // Whether a command's Do or Undo is running.
    bool IsInStep() const { return m_stepDepth > 0; }

protected:
    bool DoCommand(wxCommand& command) override;
    bool UndoCommand(wxCommand& command) override;

private:
    // What storing a new command will delete: the steps after the current
    // one, then the oldest step when the history is full.
    void NoteCommandsLeaving();
    void LoseSavedStep();
    std::size_t CountThroughCurrent() const;
    void StepChanged();
    // Runs an undo or a redo as a submission in progress.
    template <class TStep>
    bool RunAsSubmission(TStep&& step);

    std::function<void()> m_stepChanged;
    // The command that was current at the last save; null with
    // m_savedStepReachable for the state before every stored command.
    const wxCommand* m_savedCommand = nullptr;
    bool m_savedStepReachable = true;
    int m_stepDepth = 0;
};
