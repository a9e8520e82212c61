/*
 * Supplies the property id sets of the solid, stop and gradient colours, and the indexed access
 * and appending behind a shape's colour list.
 */
#include "model/ZoColor.h"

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

std::shared_ptr<CZoColorBase> CZoColorOwner::GetColor(int index) const
{
    // The check precedes the cast to size_t, where -1 would turn into a huge index; -1 or an index
    // equal to the count gives an empty pointer.
    if (index < 0 || index >= GetColorCount())
        return nullptr;
    return (*m_colors)[static_cast<size_t>(index)];
}

void CZoColorOwner::SetSingleColor(int rgb)
{
    m_colors->reserve(m_colors->size() + 1);
    auto solid = CZoColorSolid::Create();
    solid->SetInt(NPropId::kColor, rgb);
    m_colors->push_back(solid);
}

void CZoColorOwner::SetTwoColors(int rgb0, int rgb1)
{
    // Room for both is made first, so neither append reallocates the list.
    m_colors->reserve(m_colors->size() + 2);
    SetSingleColor(rgb0);
    SetSingleColor(rgb1);
}
