// Where an item is, how large, turned, sheared, flipped and opaque at one
// frame: the move unit or fade unit active at the frame is found, the
// frame's parameter within it is eased, and the state before the unit is
// blended with the unit's end state. Wave and orbit moves bend the straight
// path.
#pragma once

#include "foundation/base/Polymorphic.h"
#include "foundation/geom/Geometry.h"
#include "model/core/ZoInterfaces.h"

#include <memory>

class CZoMoveUnit;

namespace NImageBuilder {

// Blur of a shape: off, no amount, two passes by default.
struct SBlur
{
    bool enabled = false;
    double x = 0.0;
    double y = 0.0;
    int passes = 2;
};

bool operator==(const SBlur& a, const SBlur& b);

class CTransition : public zolib::polymorphic, public zowx::geom::CPSRTypeKeeper,
                    public zowx::geom::C2DMatrixTypeKeeper
{
public:
    typedef std::shared_ptr<IZoGeometry> TState;
    typedef CZoObjTypes::CZoObjPtr TObject;

    ~CTransition() override = default;

    // Both states become the state; the move parameter 0.
    virtual void SetState(const TState& state);
    // The states and the move parameter of move unit k at frame b of it.
    virtual void SetUnitFrame(const TObject& item, int unitIndex, int frameInUnit);
    // Finds the move unit at the frame (in the owner's timeline).
    virtual void SetFrame(const TObject& item, int frame);
    virtual double GetStateAlpha() const;
    // Fade parameter 0, both levels the level the object leaves behind.
    virtual void SetAlphaRange(const TObject& object);
    virtual void SetAlphaUnitFrame(const TObject& item, int unitIndex, int frameInUnit, bool fadeIn);
    virtual void SetAlphaFrame(const TObject& item, int frame);
    virtual double GetUnitAlpha() const;
    virtual double Lerp(double a, double b, double t) const;
    virtual SBlur LerpBlur(const SBlur& b0, const SBlur& b1, double t) const;
    // SetFrame, then SetAlphaFrame.
    virtual void Set(const TObject& item, int frame);
    virtual TMatrix GetTransform() const;
    virtual TPSR ComputeTransform() const;
    virtual TPoint InterpolateSize() const;
    virtual TPoint InterpolateOriginalSize() const;
    // (1, s): s runs through 0 between a flipped and an unflipped state, so
    // the item turns over instead of jumping.
    virtual TPoint InterpolateFlip() const;
    // State alpha times fade alpha, within [0, 1].
    virtual double GetAlpha() const;
    virtual SBlur InterpolateBlur() const;
    virtual bool IsLineMode() const;

    double GetMoveParameter() const { return m_moveParameter; }
    double GetFadeParameter() const { return m_fadeParameter; }
    const TState& GetFromState() const { return m_from; }
    const TState& GetToState() const { return m_to; }

protected:
    typedef zowx::geom::CPointF (IZoGeometry::*TPointGetter)() const;
    TPoint InterpolatePoint(TPointGetter getter) const;

private:
    TState m_from;
    TState m_to;
    double m_moveParameter = 0.0;
    double m_fadeParameter = 0.0;
    double m_fadeFrom = 1.0;
    double m_fadeTo = 1.0;
    SBlur m_startBlur;
    SBlur m_endBlur;
};

// A transition that ignores fade units (the editor's geometry queries and
// the move-unit ghosts).
class CTransitionM : public CTransition
{
public:
    void SetAlphaFrame(const TObject&, int) override {}
    double GetUnitAlpha() const override { return 1.0; }
};

// The easing curve of a code 16 x start easing + end easing (0 slow, 1
// normal, 2 rapid); codes that no pair of easings makes, and codes outside
// 0..34, give t itself.
double Ease(int code, double t);
// (b + 1) / L of frame b in a unit of L frames (0 for L = 0), eased by the
// unit's two easing codes (each 0..2).
double GetEasedParameter(int frameInUnit, int length, int startEasing, int endEasing);
// A fade unit's level (kAlpha truncated, clamped to 0..255, over 255); 1.0
// for anything else.
double AlphaLevelOf(const CZoObjTypes::CZoObjPtr& object);
// The level an object leaves behind: 1.0 after a fade-in.
double UnitAlphaLevel(const CZoObjTypes::CZoObjPtr& object);
// Weights u / (u + t) for from and t / (u + t) for to (halves when both are 0).
zowx::geom::SPSR InterpolateSPSR(double u, double t, const zowx::geom::SPSR& to, const zowx::geom::SPSR& from);

// A bent move path, made for one ComputeTransform call.
class CSpacialMoveTrans : public zolib::polymorphic
{
public:
    CSpacialMoveTrans(const zowx::geom::SPSR& from, const zowx::geom::SPSR& to,
                      const std::shared_ptr<CZoMoveUnit>& unit);
    virtual void ApplyPath(zowx::geom::SPSR& record, double t) const = 0;

protected:
    // The unit's kCurveSize within 0..4, the sizes that the path pane offers:
    // size 5 would make the wave slope infinite and larger ones turn the
    // orbit's scale negative.
    int GetCurveSize() const;

    zowx::geom::SPSR m_from;
    zowx::geom::SPSR m_to;
    std::shared_ptr<CZoMoveUnit> m_unit;
};

// Waves across the straight path, count periods long.
class CSimpleSpecialMoveTrans : public CSpacialMoveTrans
{
public:
    using CSpacialMoveTrans::CSpacialMoveTrans;
    void ApplyPath(zowx::geom::SPSR& record, double t) const override;
    // (X along the path, Y across it, as fractions of the path's length).
    virtual zowx::geom::CPointF CurvePoint(double t, double count, double slope) const = 0;
};

class CSimpleSpecialMoveTrans_Sin : public CSimpleSpecialMoveTrans
{
public:
    using CSimpleSpecialMoveTrans::CSimpleSpecialMoveTrans;
    zowx::geom::CPointF CurvePoint(double t, double count, double slope) const override;
};

class CSimpleSpecialMoveTrans_Cos : public CSimpleSpecialMoveTrans
{
public:
    using CSimpleSpecialMoveTrans::CSimpleSpecialMoveTrans;
    zowx::geom::CPointF CurvePoint(double t, double count, double slope) const override;
};

// Eases along the chord and grows (near) or shrinks (far) towards the middle,
// as if the item passed in front of or behind the path.
class CSpecialMoveOrbit : public CSpacialMoveTrans
{
public:
    CSpecialMoveOrbit(const zowx::geom::SPSR& from, const zowx::geom::SPSR& to,
                      const std::shared_ptr<CZoMoveUnit>& unit, bool nearSide);
    void ApplyPath(zowx::geom::SPSR& record, double t) const override;

private:
    bool m_near;
};

// The path of the unit's kMoveKind; empty for a straight move.
std::shared_ptr<CSpacialMoveTrans> CreateSpecialMovePath(const zowx::geom::SPSR& to,
                                                         const std::shared_ptr<CZoMoveUnit>& unit,
                                                         const zowx::geom::SPSR& from);

} // namespace NImageBuilder
