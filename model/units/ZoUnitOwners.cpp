// The unit lists of geometry items: move and effect units of every geometry
// item, fade units of items with alpha. The owner interfaces work on their
// own list and reach the item through Self().
#include "model/archive/Archive.h"
#include "model/units/ZoEffect.h"
#include "model/units/ZoUnits.h"

#include <cmath>
#include <cstdint>

using namespace NPropId;

namespace {

template <class TItem>
std::shared_ptr<TItem> OwnerItem(const IZoSelf& part)
{
    return zolib::ObjectPointerCast<TItem>(part.Self().GetSelf());
}

CZoItem* OwnerAsItem(IZoSelf& part)
{
    return dynamic_cast<CZoItem*>(&part.Self());
}

bool InList(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

template <class TList>
typename TList::value_type ListAt(const TList& list, int index)
{
    return InList(index, list.size()) ? list[static_cast<std::size_t>(index)] : typename TList::value_type();
}

template <class TList, class TItem>
void ListReplace(TList& list, int index, const typename TList::value_type& unit,
                 const std::shared_ptr<TItem>& item)
{
    if (!unit || !InList(index, list.size()))
        return;
    auto& slot = list[static_cast<std::size_t>(index)];
    slot->SetOwner(nullptr);
    slot = unit;
    unit->SetOwner(item);
}

template <class TList, class TItem>
void ListInsert(TList& list, int index, const typename TList::value_type& unit,
                const std::shared_ptr<TItem>& item)
{
    if (!unit || index < 0 || static_cast<std::size_t>(index) > list.size())
        return;
    list.insert(list.begin() + index, unit);
    unit->SetOwner(item);
}

template <class TList>
void ListRemoveAt(TList& list, int index, bool detach)
{
    if (!InList(index, list.size()))
        return;
    const auto at = list.begin() + index;
    if (detach)
        (*at)->SetOwner(nullptr);
    list.erase(at);
}

template <class TList>
void ListRemoveAllDetaching(TList& list)
{
    while (!list.empty()) {
        list.back()->SetOwner(nullptr);
        list.pop_back();
    }
}

// Lengthens the owner's item to the unit's item-relative end.
template <class TOwner, class TUnit>
void LengthenItemTo(TOwner& owner, const TUnit& last)
{
    CZoItem* item = OwnerAsItem(owner);
    if (last && item && item->GetFrameCount() < last->GetEndFrame())
        item->SetFrameCount(last->GetEndFrame());
}

// Pushes units later so that none starts before the one before it ends, then
// lengthens the item to the last end. Works through the owner's GetAt, so a
// list the owner does not report stays as it is.
template <class TOwner>
void NormalizeUnits(TOwner& owner)
{
    auto prev = owner.GetAt(0);
    auto cur = owner.GetAt(1);
    int i = 1;
    while (prev && cur) {
        if (cur->GetStartFrame() < prev->GetEndFrame())
            cur->SetStartFrame(prev->GetEndFrame());
        prev = owner.GetAt(i);
        ++i;
        cur = owner.GetAt(i);
    }
    LengthenItemTo(owner, owner.GetAt(owner.GetCount() - 1));
}

template <class TItem, class TOwner>
void CopyUnits(const TOwner& source, const CZoObjTypes::CZoObjPtr& target)
{
    const auto item = std::dynamic_pointer_cast<TItem>(target);
    // Copying a list onto itself would empty it before reading it.
    if (!item || static_cast<const CZoObj*>(item.get()) == &source.Self())
        return;
    TOwner& owner = *item;
    auto& list = *owner.GetList();
    using TUnit = typename std::decay_t<decltype(list)>::value_type::element_type;
    list.clear();
    const int count = source.GetCount();
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto copy = std::dynamic_pointer_cast<TUnit>(source.GetAt(i)->CreateCopy());
        copy->SetOwner(item);
        list.push_back(copy);
    }
}

// Loading attaches the units read to the owner's item, which is looked up
// only when there are units (most lists are empty, and the lookup is a
// cast through the whole class tree).
template <class TUnit, class TItem, class TList, class TOwner>
void SerializeUnits(CZoArchive& archive, TList& list, const TOwner& owner)
{
    ArchiveObjectList<TUnit>(archive, list);
    if (archive.IsLoading() && !list.empty()) {
        const std::shared_ptr<TItem> item = OwnerItem<TItem>(owner);
        for (auto& unit : list)
            unit->SetOwner(item);
    }
}

} // namespace

// ---- Move units -------------------------------------------------------------

bool IZoMoveUnitOwner::AreMovesShown() const
{
    return Self().GetBool(kShowMoveTransition);
}

int IZoMoveUnitOwner::GetShownCount() const
{
    return AreMovesShown() ? GetCount() : 0;
}

int IZoMoveUnitOwner::GetCount() const
{
    return static_cast<int>(GetList()->size());
}

std::shared_ptr<CZoMoveUnit> IZoMoveUnitOwner::GetShownAt(int index) const
{
    return AreMovesShown() ? GetAt(index) : nullptr;
}

std::shared_ptr<CZoMoveUnit> IZoMoveUnitOwner::GetAt(int index) const
{
    return ListAt(*GetList(), index);
}

void IZoMoveUnitOwner::ReplaceAt(int index, const std::shared_ptr<CZoMoveUnit>& unit)
{
    ListReplace(*GetList(), index, unit, OwnerItem<CZoGeometryItem>(*this));
}

std::shared_ptr<CZoMoveUnit> IZoMoveUnitOwner::CreateUnitAt(int length)
{
    const auto item = OwnerItem<CZoGeometryItem>(*this);
    if (!item)
        return nullptr;
    auto unit = CZoMoveUnit::Create();
    unit->SetFrameCount(length);
    unit->SetOwner(item);
    // The new move goes nowhere from the item's final state: it starts where
    // the last move ends, the first one on the item's second frame.
    if (const IZoGeometry* finalGeometry = item->GetFinalGeometry())
        unit->CopyGeometryFrom(*finalGeometry);
    const auto& list = *GetList();
    unit->SetStartFrame(list.empty() ? 1 : list.back()->GetEndFrame());
    InsertAt(GetCount(), unit);
    ExtendItemToLastUnit();
    return unit;
}

void IZoMoveUnitOwner::InsertAt(int index, const std::shared_ptr<CZoMoveUnit>& unit)
{
    ListInsert(*GetList(), index, unit, OwnerItem<CZoGeometryItem>(*this));
}

void IZoMoveUnitOwner::NormalizeUnitTiming()
{
    NormalizeUnits(*this);
}

void IZoMoveUnitOwner::RemoveAll()
{
    ListRemoveAllDetaching(*GetList());
}

void IZoMoveUnitOwner::CopyListTo(const CZoObjTypes::CZoObjPtr& target) const
{
    CopyUnits<CZoGeometryItem>(*this, target);
}

void IZoMoveUnitOwner::SerializeList(CZoArchive& archive)
{
    SerializeUnits<CZoMoveUnit, CZoGeometryItem>(archive, *GetList(), *this);
}

std::optional<IZoMoveUnitOwner::Direction> IZoMoveUnitOwner::GetFirstMoveDirection() const
{
    const auto first = GetAt(0);
    if (!first || !dynamic_cast<const IZoGeometry*>(&Self()))
        return std::nullopt;
    const double dx = first->GetDouble(kCenterX) - Self().GetDouble(kCenterX);
    const double dy = first->GetDouble(kCenterY) - Self().GetDouble(kCenterY);
    const auto sign = [](double v) { return (v > 0.0) - (v < 0.0); };
    if (std::fabs(dy) > std::fabs(dx))
        return Direction(0, sign(dy));
    return Direction(sign(dx), 0);
}

void IZoMoveUnitOwner::RemoveAt(int index)
{
    ListRemoveAt(*GetList(), index, true);
}

bool IZoMoveUnitOwner::ExtendItemToLastUnit()
{
    const auto& list = *GetList();
    CZoItem* item = OwnerAsItem(*this);
    if (list.empty() || !item)
        return false;
    const int lastEnd = list.back()->GetLastFrame();
    if (item->GetLastFrame() >= lastEnd)
        return false;
    item->SetFrameCount(lastEnd - item->GetFirstFrame());
    return true;
}

void ScaleItemsToFit(IZoMoveUnitOwner& owner, int height, int width)
{
    // The ratio height : width in whole pixels, truncated at every step as
    // the units have always been refitted; kept at least 1 so that neither
    // division can be by zero, and in 64 bits so that no product overflows.
    std::int64_t a = height < 1 ? 1 : height;
    std::int64_t b = width < 1 ? 1 : width;
    for (const auto& unit : *owner.GetList()) {
        const std::int64_t h = static_cast<std::int64_t>(unit->GetDouble(kHeight));
        const std::int64_t w = static_cast<std::int64_t>(unit->GetDouble(kWidth));
        std::int64_t t = h * b / a;
        if (t < 1)
            t = 1;
        if (t <= w) {
            a = h;
            b = t;
        } else {
            a = w * h / t;
            b = w;
        }
        if (a < 1)
            a = 1;
        if (b < 1)
            b = 1;
        unit->SetSize(IZoGeometry::TPoint(static_cast<double>(b), static_cast<double>(a)));
    }
}

// ---- Effect units -----------------------------------------------------------

bool IZoSfxUnitOwner::AreUnitsShown() const
{
    return Self().GetBool(kShowMoveTransition);
}

int IZoSfxUnitOwner::GetCount() const
{
    return static_cast<int>(GetList()->size());
}

int IZoSfxUnitOwner::GetShownCount() const
{
    return AreUnitsShown() ? GetCount() : 0;
}

void IZoSfxUnitOwner::ReplaceAt(int index, const std::shared_ptr<CZoSfxUnit>& unit)
{
    ListReplace(*GetList(), index, unit, OwnerItem<CZoGeometryItem>(*this));
}

std::shared_ptr<CZoSfxUnit> IZoSfxUnitOwner::GetAt(int index) const
{
    return ListAt(*GetList(), index);
}

std::shared_ptr<CZoSfxUnit> IZoSfxUnitOwner::GetShownAt(int index) const
{
    return AreUnitsShown() ? GetAt(index) : nullptr;
}

std::shared_ptr<CZoSfxUnit> IZoSfxUnitOwner::CreateUnitAt(int length, int kind)
{
    const auto item = OwnerItem<CZoGeometryItem>(*this);
    // A unit of another kind would look attached without being in the list.
    if (!item || kind < 1 || kind > 3)
        return nullptr;
    // A length below 1 places the unit as the one frame it gets, so that a
    // leaving effect never starts after its item ends.
    const int frames = length < 1 ? 1 : length;
    const int itemFrames = item->GetFrameCount();
    auto unit = CZoSfxUnit::Create();
    unit->SetFrameCount(frames);
    unit->SetOwner(item);
    switch (kind) {
    case 1:
        InsertAt(0, unit);
        unit->SetStartFrame(0);
        break;
    case 2:
        InsertAt(GetCount(), unit);
        unit->SetStartFrame(itemFrames - frames);
        break;
    default: {
        int index = 0;
        const int count = GetCount();
        while (index < count && GetEffectById(GetAt(index)->GetEffectId())->GetKind() != 2)
            ++index;
        InsertAt(index, unit);
        unit->SetStartFrame((itemFrames - frames) / 2);
        break;
    }
    }
    NormalizeUnitTiming();
    return unit;
}

void IZoSfxUnitOwner::InsertAt(int index, const std::shared_ptr<CZoSfxUnit>& unit)
{
    ListInsert(*GetList(), index, unit, OwnerItem<CZoGeometryItem>(*this));
}

void IZoSfxUnitOwner::RemoveAll()
{
    GetList()->clear();
}

void IZoSfxUnitOwner::RemoveAt(int index)
{
    ListRemoveAt(*GetList(), index, false);
}

void IZoSfxUnitOwner::NormalizeUnitTiming()
{
    NormalizeUnits(*this);
}

void IZoSfxUnitOwner::SerializeList(CZoArchive& archive)
{
    SerializeUnits<CZoSfxUnit, CZoGeometryItem>(archive, *GetList(), *this);
}

void IZoSfxUnitOwner::CopyListTo(const CZoObjTypes::CZoObjPtr& target) const
{
    CopyUnits<CZoGeometryItem>(*this, target);
}

// ---- Fade units -------------------------------------------------------------

bool IZoAlphaUnitOwner::AreUnitsShown() const
{
    return !IsMask() && Self().GetBool(kShowMoveTransition);
}

int IZoAlphaUnitOwner::GetCount() const
{
    return IsMask() ? 0 : static_cast<int>(GetList()->size());
}

int IZoAlphaUnitOwner::GetShownCount() const
{
    return AreUnitsShown() ? GetCount() : 0;
}

void IZoAlphaUnitOwner::ReplaceAt(int index, const std::shared_ptr<CZoAlphaUnit>& unit)
{
    ListReplace(*GetList(), index, unit, OwnerItem<CZoGeometryItemWithAlpha>(*this));
}

std::shared_ptr<CZoAlphaUnit> IZoAlphaUnitOwner::GetAt(int index) const
{
    return IsMask() ? nullptr : ListAt(*GetList(), index);
}

std::shared_ptr<CZoAlphaUnit> IZoAlphaUnitOwner::GetShownAt(int index) const
{
    return AreUnitsShown() ? GetAt(index) : nullptr;
}

void IZoAlphaUnitOwner::InsertAt(int index, const std::shared_ptr<CZoAlphaUnit>& unit)
{
    ListInsert(*GetList(), index, unit, OwnerItem<CZoGeometryItemWithAlpha>(*this));
}

void IZoAlphaUnitOwner::RemoveAt(int index)
{
    ListRemoveAt(*GetList(), index, false);
}

void IZoAlphaUnitOwner::RemoveAll()
{
    ListRemoveAllDetaching(*GetList());
}

void IZoAlphaUnitOwner::CopyListTo(const CZoObjTypes::CZoObjPtr& target) const
{
    CopyUnits<CZoGeometryItemWithAlpha>(*this, target);
}

void IZoAlphaUnitOwner::SerializeList(CZoArchive& archive)
{
    SerializeUnits<CZoAlphaUnit, CZoGeometryItemWithAlpha>(archive, *GetList(), *this);
}

std::shared_ptr<CZoAlphaUnit> IZoAlphaUnitOwner::AddFadeUnit(int length, bool fadeIn)
{
    if (IsMask())
        return nullptr;
    const auto item = OwnerItem<CZoGeometryItemWithAlpha>(*this);
    if (!item)
        return nullptr;
    // A length below 1 places the unit as the one frame it gets, so that a
    // fade-out never starts after its item ends.
    const int frames = length < 1 ? 1 : length;
    auto unit = CZoAlphaUnit::Create();
    unit->SetFrameCount(frames);
    unit->SetOwner(item);
    if (fadeIn) {
        InsertAt(0, unit);
    } else {
        InsertAt(GetCount(), unit);
        unit->SetStartFrame(zowx::geom::SaturatedSum(item->GetFrameCount(), -1LL * frames));
    }
    unit->SetBool(kFadeFlag, fadeIn);
    unit->SetOpacityPercent(0);
    NormalizeUnitTiming();
    return unit;
}

void IZoAlphaUnitOwner::NormalizeUnitTiming()
{
    NormalizeUnits(*this);
}

bool IZoAlphaUnitOwner::HasFadeIn() const
{
    for (int i = 0; const auto unit = GetAt(i); ++i) {
        if (unit->IsFadeIn())
            return true;
    }
    return false;
}

bool IZoAlphaUnitOwner::HasFadeOut() const
{
    for (int i = 0; const auto unit = GetAt(i); ++i) {
        if (unit->IsFadeOut())
            return true;
    }
    return false;
}

bool IZoAlphaUnitOwner::IsMask() const
{
    const CZoItem* item = dynamic_cast<const CZoItem*>(&Self());
    return item && item->IsMask();
}
