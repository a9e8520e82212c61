#pragma once
// Commands that set property values from their text form: one property on a
// set of objects (the property pane), several properties of one object (the
// movie-size dialog). Texts are read in the C locale.
//
// Undo gives back exactly what was stored before, redo exactly what the
// first do stored (CExactWrites).
#include "commands/CommandBase.h"
#include "commands/ExactWrites.h"

#include "model/core/ZoObj.h"
#include "model/props/PropTag.h"

#include <map>
#include <set>
#include <vector>

namespace NZoCommand
{
class CChangeProperties : public CCommandBase
{
public:
    typedef std::set<CZoObjPtr> Targets;

    CChangeProperties(const std::shared_ptr<Targets>& targets, CZoFlashDocument* document,
                      const CZoObjPtr& fallbackSelection, int tagId, const wxString& value);

    bool DoIt() override;
    bool UndoIt() override;
    // True when at least one target's value differs from the new value.
    bool WouldChangeAnything() const;
    // Nothing when first asked after the first do; then the only target, or
    // the fallback selection.
    CZoObjPtr GetObjectToSelect(bool done) override;
    bool ChangesProperties(bool) override;
    bool ChangesPane0(bool) override { return true; }
    bool ChangesPane1(bool) override { return true; }
    bool ChangesStage(bool) override { return true; }

    // Doubles within a relative 0.00001 of each other are the same value.
    static bool SameDouble(double a, double b);
    // Scales width and height with the new length; nothing for a length of
    // 0 or less.
    static void WriteLineLength(CZoObj& target, double length);

private:
    // Runs fn(target, differs) for each target with the typed comparison of
    // the tag's type; false when the id names no tag of the four types.
    template <class TFunction>
    bool ForEachTarget(TFunction&& fn) const;
    void WriteValue(CZoObj& target) const;

    std::shared_ptr<Targets> m_targets;
    int m_tagId;
    CZoObjPtr m_fallbackSelection;
    wxString m_value;
    bool m_firstSelectionAnswered = false;
    CExactWrites m_writes;
};

class CChangeProperties2 : public CCommandBase
{
public:
    typedef std::map<int, wxString> Texts;

    CChangeProperties2(int commandId, CZoFlashDocument* document, const CZoObjPtr& object, const Texts& texts);

    bool DoIt() override;
    bool UndoIt() override;
    bool ChangesProperties(bool) override { return true; }
    bool ChangesStage(bool) override { return true; }
    // Writes the new texts (0) or the texts read when the command was built
    // (1), for the ids that name a tag.
    virtual bool Apply(int index);

    const Texts& GetTexts(int index) const { return m_texts[index]; }

private:
    Texts m_texts[2];
    CZoObjPtr m_object;
    CExactWrites m_writes;
};
}  // namespace NZoCommand
