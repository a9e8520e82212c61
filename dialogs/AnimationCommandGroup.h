#pragma once
// One undo step made of several commands, for a choice that replaces a
// different unit on each selected item: the parts run in order, are undone
// in reverse, and tell the views once.
#include "commands/CommandBase.h"

#include <memory>
#include <vector>

class CAnimationCommandGroup : public NZoCommand::CCommandBase
{
public:
    // The group takes the parts; its id and undo label are the first part's.
    CAnimationCommandGroup(CZoFlashDocument* document, std::vector<std::unique_ptr<NZoCommand::CCommandBase>> parts);

    bool IsWorthSubmitting() const override;
    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool done) override;
    NZoCommand::ObjListPtr GetObjectsToSelectList() override;

    bool ChangesProperties(bool done) override;
    bool ChangesLibrary(bool done) override;
    bool ChangesPages(bool done) override;
    bool ChangesItems(bool done) override;
    bool ChangesPane0(bool done) override;
    bool ChangesPane1(bool done) override;
    bool ChangesStage(bool done) override;
    bool GetSelectFlag(bool done) override;
    bool ChangesPagesAndItems(bool done) override;

private:
    template <class TAsk> bool Any(TAsk ask) const
    {
        for (const auto& part : m_parts)
            if (ask(*part))
                return true;
        return false;
    }

    std::vector<std::unique_ptr<NZoCommand::CCommandBase>> m_parts;
    // Which parts changed the document on the last run.
    std::vector<bool> m_ran;
};
