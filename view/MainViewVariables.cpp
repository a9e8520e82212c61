// The view's variables command: the list of the selected library entry is
// edited as plain records and comes back as one replacing command.
#include "view/MainView.h"
#include "view/ViewDialogs.h"
#include "commands/PageValueCommands.h"
#include "model/document/ZoScriptObjects.h"
#include "model/props/PropSchema.h"

#include <set>
#include <vector>

namespace
{
// Copies a library entry's variables into records, lets the dialog edit the copy, and builds new
// variables from the result. The entry's own variables are not changed along the way; the
// submitted command receives the new list. Null entries are skipped, so there can be fewer records
// than the owner's count.
std::vector<SVariableRecord> ReadVariables(const IZoVariableOwner& owner)
{
    std::vector<SVariableRecord> records;
    for (int i = 0; i < owner.GetCount(); ++i)
        if (const auto variable = owner.GetAt(i))
            records.push_back({variable->GetString(NPropId::kVariableName), variable->GetInt(NPropId::kVariableKind),
                               variable->GetDouble(NPropId::kVariableValue)});
    return records;
}

NZoCommand::CReplaceVariables::VariableList MakeVariables(const std::vector<SVariableRecord>& records)
{
    NZoCommand::CReplaceVariables::VariableList list;
    for (const SVariableRecord& record : records) {
        auto variable = CZoVariable::Create();
        variable->SetString(NPropId::kVariableName, record.name);
        // The record's id field holds the variable's kind, as ReadVariables filled it.
        variable->SetInt(NPropId::kVariableKind, record.id);
        variable->SetDouble(NPropId::kVariableValue, record.value);
        list.push_back(variable);
    }
    return list;
}
}  // namespace

void CMainView::EditVariables()
{
    std::set<CZoObjTypes::CZoObjPtr> selected;
    GetSelectionPaths(selected, 0);
    // The command works on exactly one entry; with none or several selected it does nothing.
    if (selected.size() != 1)
        return;
    const auto owner = std::dynamic_pointer_cast<IZoVariableOwner>(*selected.begin());
    if (!owner)
        return;
    std::vector<SVariableRecord> records = ReadVariables(*owner);
    // Kept for comparison: confirming the dialog without a change submits no command.
    const std::vector<SVariableRecord> loaded = records;
    if (!GetViewDialogs().EditVariables(GetFrame(), records) || records == loaded)
        return;
    SubmitCommand(new NZoCommand::CReplaceVariables(GetZoDocument(), owner, MakeVariables(records)));
}
