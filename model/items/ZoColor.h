#pragma once
// Colours of shapes: solid colours, gradients and their stops, and the colour
// list that outline shapes own. Packed colours are 0xAABBGGRR.
#include "model/core/ZoInterfaces.h"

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
    // Properties, then copies of the stops appended to the target's.
    void CopyInto(const CZoObjPtr& target) const override;

    const std::shared_ptr<ZoColorStopList>& GetStops() const { return m_stops; }
    // The base record, then the stops in order (ZoColorRecord.cpp).
    void Serialize(CZoArchive& archive) override;
    // The stop at the index; empty outside 0 to count - 1.
    virtual std::shared_ptr<CZoColorUnit> GetStop(int index) const;
    virtual void RemoveStop(int index);
    // Inserts before an existing stop, 0 to count - 1; AppendStop adds at the end.
    virtual void InsertStop(int index, const std::shared_ptr<CZoColorUnit>& stop);
    virtual void AppendStop(const std::shared_ptr<CZoColorUnit>& stop);
    virtual int GetStopCount() const { return static_cast<int>(m_stops->size()); }

protected:
    // The stops become the two colours, at 0 and at 1.
    void SetTwoStops(int rgb0, int rgb1);

private:
    std::shared_ptr<ZoColorStopList> m_stops = std::make_shared<ZoColorStopList>();
};

// Linear gradient; its angle in degrees is its rotation property.
class CZoColorGradL : public zolib::inherit<CZoColorGrad>
{
    QZ_ZO_CLASS(CZoColorGradL, 32873)
public:
    void SetColors(int rgb0, int rgb1, double angle);
};

// Circular gradient.
class CZoColorGradC : public zolib::inherit<CZoColorGrad>
{
    QZ_ZO_CLASS(CZoColorGradC, 63232)
public:
    void SetColors(int rgb0, int rgb1) { SetTwoStops(rgb0, rgb1); }
};

typedef std::vector<std::shared_ptr<CZoColorBase>> ZoColorList;

// The colour list of outline shapes: colour 0 fills a closed shape (or draws a
// line), colour 1 draws its edge. Each colour object belongs to one list.
class CZoColorOwner
{
public:
    virtual ~CZoColorOwner() = default;
    // Writes or reads the list as object references.
    virtual void SerializeColors(CZoArchive& archive);
    const std::shared_ptr<ZoColorList>& GetColors() const { return m_colors; }
    virtual int GetColorCount() const { return static_cast<int>(m_colors->size()); }
    // The colour at the index; empty when the index is outside the list.
    virtual std::shared_ptr<CZoColorBase> GetColor(int index) const;
    // Replaces the colour at an index inside the list; false (and no change)
    // outside it or for an empty colour.
    virtual bool SetColor(int index, const std::shared_ptr<CZoColorBase>& color);
    // The list becomes one or two new solid colours.
    virtual void SetSingleColor(int rgb);
    virtual void SetTwoColors(int rgb0, int rgb1);
    // The target's list becomes copies of this one's colours; a target that
    // holds no colours is left alone.
    virtual void CopyColorsTo(const CZoObjTypes::CZoObjPtr& target) const;

private:
    std::shared_ptr<ZoColorList> m_colors = std::make_shared<ZoColorList>();
};
