/*
 * Serves fixed effects through the virtual readers of the radial and bound letter families.
 * TSfxCommonBase sits on top of a family class, holds the identity given at construction and
 * answers the readers with neutral values; the concrete classes then override them through the two
 * macros. An effect object holds no data about a particular text item: what varies from item to
 * item arrives in the context argument, so one object can answer for many items. The direction, In
 * or Out, belongs to the object and also enters the random seed.
 */
#pragma once
// The ready-made text effects: variants of the slide and bound families whose
// few parameters are whole-number levels, read through level tables, in place
// of the free values of the plain effects. None of them has wizard questions.
#include "plugins/textfx/LetterEffects.h"

namespace NTextEffects {

// Name, id and In flag of a ready-made effect, and the readers it shares.
template <typename TFamily>
class TSfxCommonBase : public TFamily
{
public:
    // TFamily is a template parameter, so names of that base are not found by plain lookup. This
    // typedef makes Context_t usable in the signatures below.
    typedef typename TFamily::Context_t Context_t;

    // The name is copied into a wxString, so the caller's pointer need only be valid during the
    // call.
    TSfxCommonBase(bool isIn, const wchar_t* name, int id) : m_isIn(isIn), m_name(name), m_id(id) {}

    // The returned pointer refers to text held by m_name and must not outlive the effect.
    const wchar_t* GetName() const override { return m_name.wc_str(); }
    int GetId() const override { return m_id; }
    bool IsIn() const override { return m_isIn; }
    int GetCategory() const override { return kEffectCategory; }

    // Not part of the reader macros: a class that wants another order declares its own override,
    // as the Fall, Zoom and both Chaos classes do.
    int GetOrderMode(const Context_t&) const override { return 0; }
    // From the item's place, start, length and the effect, so that a frame
    // always looks the same and stretching the unit reshuffles it.
    int GetRandomSeed(const Context_t& context) const override;
    // This and the seven readers up to GetLetterAngle are the neutral answers. The concrete
    // classes redeclare all eight through QZ_SFX_READERS, so a change meant for one effect belongs
    // in its own override. Note the scales: an unchanged size is the factor 1.0, while full
    // opacity is 100.0.
    double GetInterval(const Context_t&) const override { return 0.5; }
    int GetStartEasing(const Context_t&) const override { return 1; }
    int GetEndEasing(const Context_t&) const override { return 1; }
    double GetEnlargeFactor(const Context_t&) const override { return 1.0; }
    double GetTravelDistance(const Context_t&) const override { return 0.0; }
    double GetRotation(const Context_t&) const override { return 0.0; }
    double GetEndOpacity(const Context_t&) const override { return 100.0; }
    double GetLetterAngle(const Context_t&) const override { return 0.0; }

protected:
    void FillParameters(wxZOEffectTypes::ParamDescMap&, bool) const override {}

private:
    bool m_isIn;
    wxString m_name;
    int m_id;
};

class CSpecializedRadialEffect : public TSfxCommonBase<CRadialEffect>
{
public:
    using TSfxCommonBase<CRadialEffect>::TSfxCommonBase;
};

class CSpecializedBoundEffect : public TSfxCommonBase<CBoundEffect>
{
public:
    using TSfxCommonBase<CBoundEffect>::TSfxCommonBase;
    // Left out of the bound macro, so a bound class with another position mode has to override
    // this itself.
    int GetPositionMode(const Context_t&) const override { return 0; }
};

// Declares the readers a ready-made class replaces.
#define QZ_SFX_READERS                                                                            \
    double GetInterval(const Context_t& context) const override;                                  \
    int GetStartEasing(const Context_t& context) const override;                                  \
    int GetEndEasing(const Context_t& context) const override;                                    \
    double GetEnlargeFactor(const Context_t& context) const override;                             \
    double GetTravelDistance(const Context_t& context) const override;                            \
    double GetRotation(const Context_t& context) const override;                                  \
    double GetEndOpacity(const Context_t& context) const override;                                \
    double GetLetterAngle(const Context_t& context) const override;                               \
    const int* GetValueIds() const override;                                                      \
                                                                                                  \
protected:                                                                                        \
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,           \
                               ValueMap& values) const override;                                  \
                                                                                                  \
public:

class CSfx_S_Simple : public CSpecializedRadialEffect
{
public:
    using CSpecializedRadialEffect::CSpecializedRadialEffect;
    // The macro switches to protected for FillValuesFromChoices and ends in public, so the
    // override after it is public again.
    QZ_SFX_READERS
    bool IsLinearMotion(const Context_t&) const override { return true; }
};

// The linear flags of the five slide classes agree with the wizard's slide presets of the same
// style, where Pop and Chaos store 0 and Simple, Train and Screw store 1. Nothing in the code ties
// the two together.
class CSfx_S_Pop : public CSpecializedRadialEffect
{
public:
    using CSpecializedRadialEffect::CSpecializedRadialEffect;
    QZ_SFX_READERS
    bool IsLinearMotion(const Context_t&) const override { return false; }
};

class CSfx_S_Chaos : public CSpecializedRadialEffect
{
public:
    using CSpecializedRadialEffect::CSpecializedRadialEffect;
    QZ_SFX_READERS
    int GetOrderMode(const Context_t&) const override { return 2; }
    bool IsLinearMotion(const Context_t&) const override { return false; }
};

class CSfx_S_Train : public CSpecializedRadialEffect
{
public:
    using CSpecializedRadialEffect::CSpecializedRadialEffect;
    QZ_SFX_READERS
    bool IsLinearMotion(const Context_t&) const override { return true; }
};

class CSfx_S_Screw : public CSpecializedRadialEffect
{
public:
    using CSpecializedRadialEffect::CSpecializedRadialEffect;
    QZ_SFX_READERS
    bool IsLinearMotion(const Context_t&) const override { return true; }
};

// Bound classes take their collision share and bound ratio unclamped: a
// ratio of 0 makes a single hop.
#define QZ_SFX_BOUND_READERS                                                                      \
    QZ_SFX_READERS                                                                                \
    double GetCollisionShare(const Context_t& context) const override;                            \
    double GetBoundRatio(const Context_t& context) const override;

class CSfx_B_Drop : public CSpecializedBoundEffect
{
public:
    // Written out instead of inherited because m_up has to be set; the three-argument form of the
    // base is therefore not available here. isIn and up are neighbouring bools, so swapping them
    // still compiles.
    CSfx_B_Drop(bool isIn, bool up, const wchar_t* name, int id) : CSpecializedBoundEffect(isIn, name, id), m_up(up) {}
    QZ_SFX_BOUND_READERS

private:
    bool m_up;
};

class CSfx_B_Fall : public CSpecializedBoundEffect
{
public:
    CSfx_B_Fall(bool isIn, bool up, const wchar_t* name, int id) : CSpecializedBoundEffect(isIn, name, id), m_up(up) {}
    QZ_SFX_BOUND_READERS
    int GetOrderMode(const Context_t&) const override { return 2; }

private:
    bool m_up;
};

class CSfx_B_Zoom : public CSpecializedBoundEffect
{
public:
    using CSpecializedBoundEffect::CSpecializedBoundEffect;
    QZ_SFX_BOUND_READERS
    int GetOrderMode(const Context_t& context) const override;

private:
    // Takes the context, so the direction can depend on the item and is not a constant of the
    // effect as m_up is.
    int HorizontalDirection(const Context_t& context) const;
};

class CSfx_B_Train : public CSpecializedBoundEffect
{
public:
    using CSpecializedBoundEffect::CSpecializedBoundEffect;
    QZ_SFX_BOUND_READERS
};

class CSfx_B_Chaos : public CSpecializedBoundEffect
{
public:
    using CSpecializedBoundEffect::CSpecializedBoundEffect;
    QZ_SFX_BOUND_READERS
    int GetOrderMode(const Context_t&) const override { return 2; }
};

#undef QZ_SFX_BOUND_READERS
#undef QZ_SFX_READERS

// The seed of a ready-made effect from the item values, the In flag and the
// unit length.
std::uint32_t SpecialisedSeed(const Context_t& context, bool isIn);

// Defined below the declaration of SpecialisedSeed so that ordinary name lookup finds it.
template <typename TFamily>
int TSfxCommonBase<TFamily>::GetRandomSeed(const Context_t& context) const
{
    // The cast keeps the 32 bits, so large seeds turn negative: 0xFFFFFFFF becomes -1. Use the
    // result as a bit pattern, not as a magnitude.
    return static_cast<int>(SpecialisedSeed(context, m_isIn));
}

} // namespace NTextEffects
