#pragma once
// Colours of shapes: solid colours, gradients and their stops, and the colour
// list that outline shapes own. Packed colours are 0xAABBGGRR.
#include "model/ZoInterfaces.h"

class CZoColorBase : public zolib::inherit<CZoObj, IZoCreateCopy>
{
};

class CZoColorSolid : public zolib::inherit<CZoColorBase>
{
    QZ_ZO_CLASS(CZoColorSolid, 44118)
};

// A stop of a gradient: its colour and its position from 0 to 1.
class CZoColorUnit : public zolib::inherit<CZoObj, IZoCreateCopy>
{
    QZ_ZO_CLASS(CZoColorUnit, 2618)
};

typedef std::vector<std::shared_ptr<CZoColorUnit>> ZoColorStopList;

class CZoColorGrad : public zolib::inherit<CZoColorBase>
{
public:
    const std::shared_ptr<ZoColorStopList>& GetStops() const { return m_stops; }
    // The base record, then the stops in order (ZoColorRecord.cpp).
    void Serialize(CZoArchive& archive) override;

private:
    std::shared_ptr<ZoColorStopList> m_stops = std::make_shared<ZoColorStopList>();
};

// Linear gradient; its angle is its rotation property.
class CZoColorGradL : public zolib::inherit<CZoColorGrad>
{
    QZ_ZO_CLASS(CZoColorGradL, 32873)
};

// Circular gradient.
class CZoColorGradC : public zolib::inherit<CZoColorGrad>
{
    QZ_ZO_CLASS(CZoColorGradC, 63232)
};

typedef std::vector<std::shared_ptr<CZoColorBase>> ZoColorList;

// The colour list of outline shapes: colour 0 fills a closed shape (or draws a
// line), colour 1 draws its edge.
class CZoColorOwner
{
public:
    virtual ~CZoColorOwner() = default;
    const std::shared_ptr<ZoColorList>& GetColors() const { return m_colors; }
    int GetColorCount() const { return static_cast<int>(m_colors->size()); }
    // The colour at the index; empty when the index is outside the list.
    std::shared_ptr<CZoColorBase> GetColor(int index) const;
    // Append one or two new solid colours (used on an empty list).
    void SetSingleColor(int rgb);
    void SetTwoColors(int rgb0, int rgb1);

private:
    std::shared_ptr<ZoColorList> m_colors = std::make_shared<ZoColorList>();
};
