/*
 * Builds, copies and saves colours: solid ones, gradients with their stops, and the colour lists
 * that owners keep. Solids and stops are objects with properties, made here from a plain colour
 * number by MakeSolid and MakeStop. Copying goes object by object through CreateCopyOf, and the
 * copies are put in the target's own list. Lookups outside a list give null.
 */
#include "model/items/ZoColor.h"

#include "model/archive/Archive.h"

const CZoObjTypes::TagIdSet& CZoColorSolid::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet({&NPropId::kColor});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoColorUnit::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet({&NPropId::kColor, &NPropId::kStopPosition});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoColorGradL::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet({&NPropId::kRotation});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoColorGradC::GetTagSet() const
{
    static const TagIdSet ids;
    return ids;
}

namespace {

std::shared_ptr<CZoColorSolid> MakeSolid(int rgb)
{
    auto solid = CZoColorSolid::Create();
    solid->SetInt(NPropId::kColor, rgb);
    return solid;
}

std::shared_ptr<CZoColorUnit> MakeStop(int rgb, double position)
{
    auto stop = CZoColorUnit::Create();
    stop->SetInt(NPropId::kColor, rgb);
    stop->SetDouble(NPropId::kStopPosition, position);
    return stop;
}

} // namespace

// ---- Gradients --------------------------------------------------------------
void CZoColorGrad::CopyInto(const CZoObjPtr& target) const
{
    auto gradient = std::dynamic_pointer_cast<CZoColorGrad>(target);
    if (!gradient)
        return;
    CopyPropertiesTo(gradient);
    // The list is copied before the walk, because a gradient copied into itself would otherwise
    // grow the vector being walked. The copies go behind stops the target already has.
    const ZoColorStopList stops = *m_stops;
    for (const auto& stop : stops)
        if (auto copy = CreateCopyOf(stop))
            gradient->m_stops->push_back(copy);
}

std::shared_ptr<CZoColorUnit> CZoColorGrad::GetStop(int index) const
{
    if (index < 0 || index >= GetStopCount())
        return nullptr;
    return (*m_stops)[static_cast<size_t>(index)];
}

void CZoColorGrad::RemoveStop(int index)
{
    if (index >= 0 && index < GetStopCount())
        m_stops->erase(m_stops->begin() + index);
}

void CZoColorGrad::InsertStop(int index, const std::shared_ptr<CZoColorUnit>& stop)
{
    if (stop && index >= 0 && index < GetStopCount())
        m_stops->insert(m_stops->begin() + index, stop);
}

void CZoColorGrad::AppendStop(const std::shared_ptr<CZoColorUnit>& stop)
{
    if (stop)
        m_stops->push_back(stop);
}

// Drops the old stops and places the two colours at positions 0 and 1.
void CZoColorGrad::SetTwoStops(int rgb0, int rgb1)
{
    *m_stops = {MakeStop(rgb0, 0.0), MakeStop(rgb1, 1.0)};
}

void CZoColorGradL::SetColors(int rgb0, int rgb1, double angle)
{
    SetTwoStops(rgb0, rgb1);
    // The angle is a property of the gradient itself, not of a stop, so replacing the stops leaves
    // it alone.
    SetDouble(NPropId::kRotation, angle);
}

// ---- Colour lists -----------------------------------------------------------
void CZoColorOwner::SerializeColors(CZoArchive& archive)
{
    // Handles the colour list alone, without the properties of the object that owns it.
    ArchiveObjectList<CZoColorBase>(archive, *m_colors);
}

std::shared_ptr<CZoColorBase> CZoColorOwner::GetColor(int index) const
{
    if (index < 0 || index >= GetColorCount())
        return nullptr;
    return (*m_colors)[static_cast<size_t>(index)];
}

// Replaces a colour that is there and never lengthens the list; false means nothing changed.
bool CZoColorOwner::SetColor(int index, const std::shared_ptr<CZoColorBase>& color)
{
    if (!color || index < 0 || index >= GetColorCount())
        return false;
    (*m_colors)[static_cast<size_t>(index)] = color;
    return true;
}

// Both replace the list: appending would leave the old colours in front, so
// the new ones would not be colours 0 and 1.
void CZoColorOwner::SetSingleColor(int rgb)
{
    *m_colors = {MakeSolid(rgb)};
}

void CZoColorOwner::SetTwoColors(int rgb0, int rgb1)
{
    *m_colors = {MakeSolid(rgb0), MakeSolid(rgb1)};
}

void CZoColorOwner::CopyColorsTo(const CZoObjTypes::CZoObjPtr& target) const
{
    auto* owner = dynamic_cast<CZoColorOwner*>(target.get());
    if (!owner)
        return;
    // The new list is complete before it replaces the target's, so an owner can be copied onto
    // itself and no old colours remain.
    ZoColorList copies;
    for (const auto& color : *m_colors)
        if (auto copy = CreateCopyOf(color))
            copies.push_back(copy);
    *owner->m_colors = std::move(copies);
}

// The record of the gradients: the base record and the list of stops.
void CZoColorGrad::Serialize(CZoArchive& archive)
{
    // The base record comes first in both directions; swapping the two calls would make stored
    // gradients unreadable.
    CZoObj::Serialize(archive);
    ArchiveObjectList<CZoColorUnit>(archive, *m_stops);
}
