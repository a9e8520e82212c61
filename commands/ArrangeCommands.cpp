/*
 * Reorders an owner's items, shifts timeline objects in time and moves a page, each as an undoable
 * step. The item and page commands keep only indexes and work out the reverse move from them, so
 * undo relies on the owner still having the order the run left. The timeline command computes the
 * old and new frames in its constructor instead; its first run writes them inside m_writes, which
 * then serves undo and redo.
 */
#include "commands/ArrangeCommands.h"

#include "commands/StructuralTemplates.h"
#include "foundation/base/CommandIds.h"
#include "model/units/ZoUnits.h"

#include <algorithm>
#include <map>

namespace NZoCommand
{
namespace {

// The effect kind of units that carry the item out at its end.
constexpr int kOutgoingEffect = 2;

}  // namespace

CModifyPriority::CModifyPriority(int commandId, const std::shared_ptr<CZoItemOwner>& owner,
                                 CZoFlashDocument* document, const std::vector<int>& newPositions)
    : CCommandBase(commandId, document), m_owner(owner), m_newPositions(newPositions)
{
}

// Sorting a copy must give 0, 1, 2 and so on: {2, 0, 1} passes, {0, 2, 2} fails at index 1. A
// vector shorter than the item count is accepted and rearranges only the leading items.
bool CModifyPriority::IsPermutationOfOwnersPositions() const
{
    if (static_cast<int>(m_newPositions.size()) > m_owner->GetItemCount())
        return false;
    std::vector<int> sorted = m_newPositions;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i))
            return false;
    return true;
}

bool CModifyPriority::Apply(bool forward)
{
    // A vector that sends two items to one place would drop one item and
    // keep the other twice.
    if (!IsPermutationOfOwnersPositions())
        return false;
    // Gathers the moves before the first write, because SetItem would overwrite an item that still
    // has to go elsewhere. With {2, 0, 1} items A B C become B C A; backwards, the item at 2
    // returns to 0, the one at 0 to 1 and the one at 1 to 2.
    std::map<int, std::shared_ptr<CZoItem>> moves;
    for (int i = 0; i < static_cast<int>(m_newPositions.size()); ++i) {
        const int c = m_newPositions[static_cast<std::size_t>(i)];
        if (c == i)
            continue;
        auto item = m_owner->GetItem(forward ? i : c);
        if (!item)
            return false;
        moves[forward ? c : i] = item;
    }
    for (const auto& move : moves)
        m_owner->SetItem(move.first, move.second);
    return true;
}

bool CModifyPriority::DoIt()
{
    if (!Apply(true))
        return false;
    ClearOwnerPageIcon(m_owner);
    return true;
}

bool CModifyPriority::UndoIt()
{
    if (!Apply(false))
        return false;
    ClearOwnerPageIcon(m_owner);
    return true;
}

CModifyTimeLine2::CModifyTimeLine2(CZoFlashDocument* document, const std::vector<CZoObjPtr>& objects,
                                   int startShift, int endShift)
    : CCommandBase(ID_CMD_SET_TIMELINE, document)
{
    // Without a shift the records stay empty, so IsWorthSubmitting answers false.
    if (startShift == 0 && endShift == 0)
        return;
    for (const auto& object : objects) {
        if (!dynamic_cast<IZoLifeTimeKeeper*>(object.get()))
            continue;
        Record(object, startShift, endShift);
        if (startShift != endShift)
            RecordUnitsOf(object, startShift, endShift - startShift);
    }
    for (const auto& record : m_records)
        m_writes.Track(record.object);
}

void CModifyTimeLine2::Record(const CZoObjPtr& object, int startShift, int endShift)
{
    auto& keeper = dynamic_cast<IZoLifeTimeKeeper&>(*object);
    const int start = keeper.GetStartFrame();
    const int end = keeper.GetEndFrame();
    // The count is measured from the new start and never drops below zero: frames 10 to 50 with
    // shifts 5 and -10 give start 15 and count 25.
    const int newStart = start + startShift;
    m_records.push_back({object, start, std::max(end - start, 0), newStart, std::max(end + endShift - newStart, 0)});
}

void CModifyTimeLine2::RecordUnitsOf(const CZoObjPtr& object, int startShift, int lengthChange)
{
    auto item = std::dynamic_pointer_cast<CZoGeometryItem>(object);
    if (!item)
        return;
    // Walks back from the last unit and stops at the first with the flag set, so only trailing
    // fades shift. When the item grows from 40 to 50 frames, a trailing fade starting at 30 moves
    // to 40 and keeps its length.
    if (auto alpha = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(item)) {
        for (int i = alpha->IZoAlphaUnitOwner::GetCount() - 1; i >= 0; --i) {
            auto fade = alpha->IZoAlphaUnitOwner::GetAt(i);
            if (!fade || fade->GetBool(NPropId::kFadeFlag))
                break;
            Record(fade, lengthChange, lengthChange);
        }
    }
    for (int i = item->IZoSfxUnitOwner::GetCount() - 1; i >= 0; --i) {
        auto effect = item->IZoSfxUnitOwner::GetAt(i);
        if (!effect || effect->GetEffectKind() != kOutgoingEffect)
            break;
        Record(effect, lengthChange, lengthChange);
    }
    if (startShift != 0)
        for (int i = 0; i < item->IZoMoveUnitOwner::GetCount(); ++i)
            if (auto move = item->IZoMoveUnitOwner::GetAt(i))
                Record(move, lengthChange, lengthChange);
}

bool CModifyTimeLine2::DoIt()
{
    if (m_writes.HasRun()) {
        m_writes.Redo();
        return true;
    }
    m_writes.FirstDo([this] {
        for (const auto& record : m_records) {
            auto& keeper = dynamic_cast<IZoLifeTimeKeeper&>(*record.object);
            keeper.SetStartFrame(record.newStart);
            keeper.SetFrameCount(record.newCount);
        }
    });
    return true;
}

bool CModifyTimeLine2::UndoIt()
{
    m_writes.Undo();
    return true;
}

CZoObjTypes::CZoObjPtr CModifyTimeLine2::GetObjectToSelect(bool)
{
    return m_records.empty() ? CZoObjPtr() : m_records.front().object;
}

CMovePage::CMovePage(CZoFlashDocument* document, int commandId, const std::shared_ptr<IZoPageOwner>& owner, int from,
                     int to)
    : CCommandBase(commandId, document), m_from(from), m_to(to), m_owner(owner)
{
}

// The target index counts after the page was taken out: moving 1 to 3 in A B C D gives A C D, then
// A C D B. Swapped arguments therefore undo the move.
bool CMovePage::MovePageAt(int from, int to)
{
    auto page = m_owner->GetPage(from);
    m_owner->RemovePage(from);
    m_owner->InsertPage(to, page);
    return true;
}

CZoObjTypes::CZoObjPtr CMovePage::GetObjectToSelect(bool done)
{
    return m_owner->GetPage(done ? m_to : m_from);
}
}  // namespace NZoCommand
