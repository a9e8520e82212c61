/*
 * Works out how an item looks at a given frame: its transform, sizes, flip, opacity, blur and line
 * mode. Setting a frame finds the move unit and the alpha unit that apply, and stores for each a
 * pair of end states and an eased parameter from 0 to 1. The getters then blend between those
 * ends, so a frame or state has to be set before they are asked. Moves and fades are kept apart
 * until GetAlpha multiplies their levels. For some move units, a path object bends the straight
 * blend afterwards.
 */
#include "engine/Transition.h"

#include "engine/ListEntry.h"
#include "engine/ObjectCast.h"
#include "foundation/geom/LinearMap.h"
#include "model/units/ZoUnits.h"

#include <algorithm>
#include <cmath>

namespace NImageBuilder {

namespace {

const double kPi = 3.14159265358979323846;
const double kRootHalf = 0.7071067811865476;
const double kOneOverPi = 0.3183098861837907;
const int kLastEasingCode = 34;
const int kLargestCurveSize = 4;

// The weighted sum of a and b; a itself when both are the same. The sum of
// equal ends can miss a by a unit in the last place, and a value that
// wobbles so from frame to frame (the size of an item that moves without
// resizing) gives its shape new points, digests and models on every frame.
double Mix(double wa, double a, double wb, double b)
{
    return a == b ? a : wa * a + wb * b;
}

enum EEaseCurve
{
    kCurveLinear,
    kCurveSlowSlow,
    kCurveSlowNormal,
    kCurveSlowRapid,
    kCurveNormalSlow,
    kCurveNormalRapid,
    kCurveRapidSlow,
    kCurveRapidNormal,
    kCurveRapidRapid
};

// Code -> curve; the codes between the produced ones are linear.
EEaseCurve CurveOfCode(int code)
{
    // The code is 16 times the start easing plus the end easing, where 0 is slow, 1 normal and 2
    // rapid. So 18 starts normal and ends rapid, while 17, normal at both ends, is linear by
    // default.
    switch (code) {
    case 0: return kCurveSlowSlow;
    case 1: return kCurveSlowNormal;
    case 2: return kCurveSlowRapid;
    case 16: return kCurveNormalSlow;
    case 18: return kCurveNormalRapid;
    case 32: return kCurveRapidSlow;
    case 33: return kCurveRapidNormal;
    case 34: return kCurveRapidRapid;
    default: return kCurveLinear;
    }
}

template <class TUnit>
double EasedParameterOf(const TUnit& unit, int frameInUnit)
{
    return GetEasedParameter(frameInUnit, unit.GetFrameCount(), unit.GetAccType(true), unit.GetAccType(false));
}

int StartFrameOf(const CZoObjTypes::CZoObjPtr& item)
{
    const auto* keeper = ObjectCast<IZoLifeTimeKeeper>(item);
    return keeper ? keeper->GetStartFrame() : 0;
}

std::shared_ptr<IZoGeometry> GeometryOf(const CZoObjTypes::CZoObjPtr& object)
{
    return ObjectPointerCast<IZoGeometry>(object);
}

// The unit that runs at the frame (inside, with the frame counted from the
// unit's start), or else the last unit that started before it.
struct SUnitAtFrame
{
    int index = 0;
    bool inside = false;
    int frameInUnit = 0;
    // The frame comes before the first unit starts.
    bool beforeFirst = false;
};

// A frame before the item starts, as before its first unit.
SUnitAtFrame BeforeFirstUnit()
{
    SUnitAtFrame at;
    at.beforeFirst = true;
    return at;
}

// Expects the units sorted by first frame, as the search stops at the first one that starts later.
// With units of 5 frames starting at 10 and 20, frame 12 is frame 2 inside unit 0, frame 17 falls
// back on unit 0, frame 30 on unit 1, and frame 5 comes before the first.
template <class TOwner>
SUnitAtFrame FindUnitAtFrame(const TOwner& owner, int count, int frame)
{
    SUnitAtFrame at;
    int k = 0;
    for (; k < count; ++k) {
        const auto& unit = EntryAt(*owner.GetList(), k);
        const int start = unit->GetFirstFrame();
        if (frame < start) {
            at.beforeFirst = k == 0;
            break;
        }
        if (frame - start < unit->GetFrameCount()) {
            at.index = k;
            at.inside = true;
            at.frameInUnit = frame - start;
            return at;
        }
    }
    // k is one past the last unit that started; the maximum keeps the index at 0 when there is
    // none.
    at.index = std::max(k - 1, 0);
    return at;
}

// A missing state counts as fully opaque.
double StateLevel(const CTransition::TState& state)
{
    return state ? state->GetAlpha() / 255.0 : 1.0;
}

double FlipSign(const CTransition::TState& state)
{
    return state->IsFlipped() ? -1.0 : 1.0;
}

} // namespace

bool operator==(const SBlur& a, const SBlur& b)
{
    return a.enabled == b.enabled && a.x == b.x && a.y == b.y && a.passes == b.passes;
}

// Maps progress t to eased progress; an unknown code returns t unchanged. t has to lie within 0 to
// 1, since outside it some curves take a root or arcsine that is not defined. At t = 0.5, slow to
// normal gives 0.25 and normal to slow gives 0.75.
double Ease(int code, double t)
{
    if (code < 0 || code > kLastEasingCode)
        return t;
    switch (CurveOfCode(code)) {
    case kCurveSlowSlow: return (1.0 - std::cos(kPi * t)) / 2.0;
    case kCurveSlowNormal: return t * t;
    case kCurveSlowRapid: return 1.0 - std::pow(1.0 - t * t, kRootHalf);
    case kCurveNormalSlow: return t * (2.0 - t);
    case kCurveNormalRapid: return 1.0 - std::pow(1.0 - t, kRootHalf);
    case kCurveRapidSlow: return std::pow(t * (2.0 - t), kRootHalf);
    case kCurveRapidNormal: return std::pow(t, kRootHalf);
    case kCurveRapidRapid: return std::asin(2.0 * t - 1.0) * kOneOverPi + 0.5;
    case kCurveLinear: break;
    }
    return t;
}

double GetEasedParameter(int frameInUnit, int length, int startEasing, int endEasing)
{
    // Counting from frameInUnit + 1 makes the last frame of a unit reach its end state exactly: a
    // length of 4 gives 0.25, 0.5, 0.75 and 1. The start state itself is thus not shown inside the
    // unit.
    const double t = length == 0 ? 0.0 : (frameInUnit + 1) / static_cast<double>(length);
    const int code = 16 * startEasing + endEasing;
    return code <= kLastEasingCode ? Ease(code, t) : t;
}

double AlphaLevelOf(const CZoObjTypes::CZoObjPtr& object)
{
    const auto* unit = ObjectCast<CZoAlphaUnit>(object);
    if (!unit)
        return 1.0;
    // The fraction is dropped before the clamp, so levels move in whole steps of 1/255. An object
    // that is no alpha unit counts as opaque.
    const int level = std::clamp(static_cast<int>(unit->GetDouble(NPropId::kAlpha)), 0, 255);
    return level / 255.0;
}

// The level that holds once the unit is over. A unit with the fade flag runs towards its owner's
// level and not its own, so the owner is asked.
double UnitAlphaLevel(const CZoObjTypes::CZoObjPtr& object)
{
    const auto* unit = ObjectCast<CZoAlphaUnit>(object);
    if (unit && unit->GetBool(NPropId::kFadeFlag))
        return AlphaLevelOf(unit->GetOwner());
    return AlphaLevelOf(object);
}

// u is the weight of from and t that of to, though to comes first in the list. The weights are
// divided by their sum, so 1 and 3 act as 0.25 and 0.75; a sum of 0 takes half of each. The
// rotation is blended as a plain number, without looking for the shorter turn.
zowx::geom::SPSR InterpolateSPSR(double u, double t, const zowx::geom::SPSR& to, const zowx::geom::SPSR& from)
{
    const double s = u + t;
    const double wf = s == 0.0 ? 0.5 : u / s;
    const double wt = s == 0.0 ? 0.5 : t / s;
    zowx::geom::SPSR r = from;
    r.position.x = Mix(wf, from.position.x, wt, to.position.x);
    r.position.y = Mix(wf, from.position.y, wt, to.position.y);
    r.rotation = Mix(wf, from.rotation, wt, to.rotation);
    r.scale.x = Mix(wf, from.scale.x, wt, to.scale.x);
    r.scale.y = Mix(wf, from.scale.y, wt, to.scale.y);
    r.shear = Mix(wf, from.shear, wt, to.shear);
    return r;
}

// ---- CTransition ------------------------------------------------------------

void CTransition::SetState(const TState& state)
{
    m_from = state;
    m_to = state;
    m_moveParameter = 0.0;
}

// A unit stores only where its move ends, so the start is the preceding unit, or the item's own
// geometry for the first. An index out of range shows the item at rest.
void CTransition::SetUnitFrame(const TObject& item, int unitIndex, int frameInUnit)
{
    const auto* owner = ObjectCast<IZoMoveUnitOwner>(item);
    if (!owner || unitIndex < 0 || unitIndex >= owner->GetCount()) {
        SetState(GeometryOf(item));
        return;
    }
    const std::shared_ptr<CZoMoveUnit> unit = owner->GetAt(unitIndex);
    if (unitIndex == 0)
        m_from = GeometryOf(item);
    else
        m_from = owner->GetAt(unitIndex - 1);
    m_to = unit;
    m_moveParameter = EasedParameterOf(*unit, frameInUnit);
}

void CTransition::SetFrame(const TObject& item, int frame)
{
    const auto* owner = ObjectCast<IZoMoveUnitOwner>(item);
    const int count = owner ? owner->GetCount() : 0;
    // The comparison is strict: on its start frame the item shows its own geometry, even if a unit
    // starts there. SetAlphaFrame lets a unit apply from that frame on.
    const SUnitAtFrame at =
        count != 0 && frame > StartFrameOf(item) ? FindUnitAtFrame(*owner, count, frame) : BeforeFirstUnit();
    if (at.beforeFirst) {
        SetState(GeometryOf(item));
        return;
    }
    // In a gap between units, or after the last, the end state of the latest unit is held.
    if (at.inside)
        SetUnitFrame(item, at.index, at.frameInUnit);
    else
        SetState(owner->GetAt(at.index));
}

double CTransition::GetStateAlpha() const
{
    return Lerp(StateLevel(m_from), StateLevel(m_to), m_moveParameter);
}

void CTransition::SetAlphaRange(const TObject& object)
{
    m_fadeParameter = 0.0;
    m_fadeFrom = UnitAlphaLevel(object);
    m_fadeTo = m_fadeFrom;
}

void CTransition::SetAlphaUnitFrame(const TObject& item, int unitIndex, int frameInUnit, bool fadeIn)
{
    const auto* owner = ObjectCast<IZoAlphaUnitOwner>(item);
    if (!owner || unitIndex < 0 || unitIndex >= owner->GetCount()) {
        SetAlphaRange(item);
        return;
    }
    const std::shared_ptr<CZoAlphaUnit> unit = owner->GetAt(unitIndex);
    // Starts from the level the preceding unit left behind, so that fades join up without a jump.
    m_fadeFrom = unitIndex > 0 ? UnitAlphaLevel(owner->GetAt(unitIndex - 1)) : AlphaLevelOf(item);
    m_fadeTo = AlphaLevelOf(unit);
    // A flagged unit runs backwards: with a unit level of 0 and an opaque item before it, the fade
    // goes from 0 up to 1.
    if (fadeIn)
        std::swap(m_fadeFrom, m_fadeTo);
    m_fadeParameter = EasedParameterOf(*unit, frameInUnit);
}

void CTransition::SetAlphaFrame(const TObject& item, int frame)
{
    const auto* owner = ObjectCast<IZoAlphaUnitOwner>(item);
    const int count = owner ? owner->GetCount() : 0;
    const SUnitAtFrame at =
        count != 0 && frame >= StartFrameOf(item) ? FindUnitAtFrame(*owner, count, frame) : BeforeFirstUnit();
    if (at.beforeFirst) {
        SetAlphaRange(item);
        return;
    }
    const std::shared_ptr<CZoAlphaUnit> unit = owner->GetAt(at.index);
    if (at.inside) {
        SetAlphaUnitFrame(item, at.index, at.frameInUnit, unit->GetBool(NPropId::kFadeFlag));
        return;
    }
    const std::shared_ptr<CZoAlphaUnit>& last = unit;
    // A finished fade with the flag has arrived at the item's level, so that is the one to hold.
    if (last->GetBool(NPropId::kFadeFlag))
        SetAlphaRange(item);
    else
        SetAlphaRange(last);
}

double CTransition::GetUnitAlpha() const
{
    return Lerp(m_fadeFrom, m_fadeTo, m_fadeParameter);
}

// At and beyond the ends the value itself is returned, free of rounding and never extrapolated.
double CTransition::Lerp(double a, double b, double t) const
{
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    return (1.0 - t) * a + t * b;
}

SBlur CTransition::LerpBlur(const SBlur& b0, const SBlur& b1, double t) const
{
    if (t <= 0.0)
        return b0;
    if (t >= 1.0)
        return b1;
    SBlur r;
    r.x = (1.0 - t) * b0.x + t * b1.x;
    r.y = (1.0 - t) * b0.y + t * b1.y;
    return r;
}

void CTransition::Set(const TObject& item, int frame)
{
    SetFrame(item, frame);
    SetAlphaFrame(item, frame);
}

CTransition::TMatrix CTransition::GetTransform() const
{
    return TMatrix::FromPSR(ComputeTransform());
}

// Only strictly between the ends are the states blended and the path applied; at the ends the
// stored transform is returned as it is. With no state at all the result is a default one.
CTransition::TPSR CTransition::ComputeTransform() const
{
    const double t = m_moveParameter;
    if (t > 0.0 && t < 1.0 && m_from && m_to) {
        const TPSR a = m_from->GetTransform();
        const TPSR b = m_to->GetTransform();
        TPSR r = InterpolateSPSR(1.0 - t, t, b, a);
        const auto unit = std::dynamic_pointer_cast<CZoMoveUnit>(m_to);
        if (unit) {
            // The path depends on the unit being moved to. It gets the blended record and changes
            // it in place; a null path leaves the move straight.
            const auto path = CreateSpecialMovePath(b, unit, a);
            if (path)
                path->ApplyPath(r, t);
        }
        return r;
    }
    if (t >= 1.0 && m_to)
        return m_to->GetTransform();
    return m_from ? m_from->GetTransform() : TPSR();
}

CTransition::TPoint CTransition::InterpolatePoint(TPointGetter getter) const
{
    const double t = m_moveParameter;
    if (t > 0.0 && t < 1.0 && m_from && m_to) {
        const TPoint a = ((*m_from).*getter)();
        const TPoint b = ((*m_to).*getter)();
        return TPoint(Mix(1.0 - t, a.x, t, b.x), Mix(1.0 - t, a.y, t, b.y));
    }
    if (t >= 1.0 && m_to)
        return ((*m_to).*getter)();
    return m_from ? ((*m_from).*getter)() : TPoint(1.0, 1.0);
}

CTransition::TPoint CTransition::InterpolateSize() const
{
    return InterpolatePoint(&IZoGeometry::GetSize);
}

CTransition::TPoint CTransition::InterpolateOriginalSize() const
{
    return InterpolatePoint(&IZoGeometry::GetOriginalSize);
}

// Blends the signed height rather than the sign, so a turning item shrinks to nothing and grows
// again mirrored. From height 100 upright to 50 flipped, at t = 0.5, the signed height is 25 and
// the plain one 75, so the factor is 1/3.
CTransition::TPoint CTransition::InterpolateFlip() const
{
    const double t = m_moveParameter;
    if (!m_from)
        return TPoint(1.0, 1.0);
    if (t <= 0.0 || !m_to)
        return TPoint(1.0, FlipSign(m_from));
    if (t >= 1.0)
        return TPoint(1.0, FlipSign(m_to));
    const double vf = FlipSign(m_from);
    const double vt = FlipSign(m_to);
    if (vf == vt)
        return TPoint(1.0, vf);
    const double g = m_from->GetSize().y;
    const double l = m_to->GetSize().y;
    const double m = (1.0 - t) * g + t * l;
    // With no height there is nothing to divide by, and the factor is 0.
    if (m == 0.0)
        return TPoint(1.0, 0.0);
    return TPoint(1.0, ((1.0 - t) * vf * g + t * vt * l) / m);
}

double CTransition::GetAlpha() const
{
    return std::clamp(GetStateAlpha() * GetUnitAlpha(), 0.0, 1.0);
}

SBlur CTransition::InterpolateBlur() const
{
    return LerpBlur(m_startBlur, m_endBlur, m_fadeParameter);
}

bool CTransition::IsLineMode() const
{
    const double t = m_moveParameter;
    // While a move runs, the state being moved to decides; this value cannot be blended. Without
    // any state the answer is true.
    TState state = m_from;
    if (t >= 1.0 || (t > 0.0 && m_from && m_to))
        state = m_to ? m_to : m_from;
    return state ? state->GetLineMode() : true;
}

// ---- Bent paths -------------------------------------------------------------

CSpacialMoveTrans::CSpacialMoveTrans(const zowx::geom::SPSR& from, const zowx::geom::SPSR& to,
                                     const std::shared_ptr<CZoMoveUnit>& unit)
    : m_from(from), m_to(to), m_unit(unit)
{
}

int CSpacialMoveTrans::GetCurveSize() const
{
    return std::clamp(m_unit->GetInt(NPropId::kCurveSize), 0, kLargestCurveSize);
}

void CSimpleSpecialMoveTrans::ApplyPath(zowx::geom::SPSR& record, double t) const
{
    const double dx = m_to.position.x - m_from.position.x;
    const double dy = m_to.position.y - m_from.position.y;
    // The clamped sizes 0 to 4 become angles of 15 to 75 degrees, which keeps the tangent finite.
    const double slope = std::tan((GetCurveSize() + 1) * kPi / 12.0);
    const double count = m_unit->GetInt(NPropId::kCurveCount);
    const zowx::geom::CPointF c = CurvePoint(t, count, slope);
    // c.x is the share of the way along the straight line and c.y the sideways shift in units of
    // its length. From (0, 0) to (100, 0), c = (0.5, 0.1) gives (50, -10).
    record.position.x = m_from.position.x + c.x * dx + c.y * dy;
    record.position.y = m_from.position.y + c.x * dy - c.y * dx;
}

zowx::geom::CPointF CSimpleSpecialMoveTrans_Sin::CurvePoint(double t, double count, double slope) const
{
    // Dividing by 2 pi makes the wave leave the line with a steepness of count times slope. It
    // swings to both sides and, for a whole count, ends on the line.
    return zowx::geom::CPointF(t, std::sin(2.0 * kPi * count * t) * slope / (2.0 * kPi));
}

zowx::geom::CPointF CSimpleSpecialMoveTrans_Cos::CurvePoint(double t, double count, double slope) const
{
    // Never changes sides, unlike the sine. With a count of 1 and a slope of 1 the bulge peaks
    // halfway, at 1/pi of the distance.
    return zowx::geom::CPointF(t, (1.0 - std::cos(2.0 * kPi * count * t)) * slope / (2.0 * kPi));
}

CSpecialMoveOrbit::CSpecialMoveOrbit(const zowx::geom::SPSR& from, const zowx::geom::SPSR& to,
                                     const std::shared_ptr<CZoMoveUnit>& unit, bool nearSide)
    : CSpacialMoveTrans(from, to, unit), m_near(nearSide)
{
}

void CSpecialMoveOrbit::ApplyPath(zowx::geom::SPSR& record, double t) const
{
    const double b = zolib::linearmap(-1.0, 5.0, 0.0, 1.0).Map(GetCurveSize());
    // The sine is 0 at both ends, so the scale there is unchanged, and the effect peaks halfway.
    // With b at 0.5, the near side reaches q = 0.5 and doubles the size, while the far side
    // reaches 1.5 and shrinks it to two thirds.
    const double q = 1.0 + (m_near ? -1.0 : 1.0) * b * std::sin(kPi * t);
    const double e = q == 0.0 ? 0.0 : 1.0 / q;
    const double w = (1.0 - std::cos(kPi * t)) / 2.0;
    // Replaces the blended position, with a start and stop slowed by the cosine, whereas the scale
    // below is multiplied onto the blended one.
    record.position.x = m_from.position.x + w * (m_to.position.x - m_from.position.x);
    record.position.y = m_from.position.y + w * (m_to.position.y - m_from.position.y);
    record.scale.x *= e;
    record.scale.y *= e;
}

std::shared_ptr<CSpacialMoveTrans> CreateSpecialMovePath(const zowx::geom::SPSR& to,
                                                         const std::shared_ptr<CZoMoveUnit>& unit,
                                                         const zowx::geom::SPSR& from)
{
    // A missing unit counts as a straight move. Straight and unknown kinds return null, which
    // ComputeTransform takes as no bend.
    switch (unit ? unit->GetInt(NPropId::kMoveKind) : CZoMoveUnit::kMoveStraight) {
    case CZoMoveUnit::kMoveWavy: return std::make_shared<CSimpleSpecialMoveTrans_Sin>(from, to, unit);
    case CZoMoveUnit::kMoveBigCurve: return std::make_shared<CSimpleSpecialMoveTrans_Cos>(from, to, unit);
    case CZoMoveUnit::kMovePassInFront: return std::make_shared<CSpecialMoveOrbit>(from, to, unit, true);
    case CZoMoveUnit::kMovePassAroundBack: return std::make_shared<CSpecialMoveOrbit>(from, to, unit, false);
    default: return nullptr;
    }
}

} // namespace NImageBuilder
