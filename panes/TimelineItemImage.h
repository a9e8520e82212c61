#pragma once
// Which built-in picture each part of a timeline bar shows, and which part
// code a click on it reports. A selector is a small value made on the stack
// for the one bar it draws: parts are 0 the left end, 1 the middle (the
// bar's fill, stretched along it) and 2 the right end.
#include <wx/image.h>

namespace NTLItemImage
{

constexpr int kLeftEnd = 0;
constexpr int kMiddle = 1;
constexpr int kRightEnd = 2;

class CBase
{
public:
    CBase(bool selected, bool leftHandle, bool rightHandle)
        : m_selected(selected), m_leftHandle(leftHandle), m_rightHandle(rightHandle)
    {}
    virtual ~CBase() = default;

    // The picture of a part; empty for a part that is not 0, 1 or 2.
    virtual wxImage GetPartImage(int part) const = 0;
    // The part code a click on the part reports: an end that is not a
    // handle moves the bar as its body does.
    virtual int GetPartState(int part) const;
    // The fill of the bar's kind, light when selected.
    virtual wxImage GetKindIcon() const = 0;

protected:
    bool IsSelected() const { return m_selected; }
    bool IsLeftHandle() const { return m_leftHandle; }
    bool IsRightHandle() const { return m_rightHandle; }
    // The fill variant of the selection: 1 when selected, else 0.
    unsigned FillIndex() const { return m_selected ? 1u : 0u; }

private:
    bool m_selected;
    bool m_leftHandle;
    bool m_rightHandle;
};

// The 16-pixel bars of item rows.
class CLarge : public CBase
{
public:
    using CBase::CBase;
    wxImage GetPartImage(int part) const override;

protected:
    // The bar-end strip, light when selected.
    wxImage BarEnd(unsigned index) const;
};

class CGeoItem : public CLarge
{
public:
    using CLarge::CLarge;
    wxImage GetKindIcon() const override;
};

class CMaskItem : public CLarge
{
public:
    using CLarge::CLarge;
    wxImage GetKindIcon() const override;
};

class CVideoItem : public CLarge
{
public:
    using CLarge::CLarge;
    wxImage GetKindIcon() const override;
};

// Sound items and folders.
class CSoundItem : public CLarge
{
public:
    using CLarge::CLarge;
    wxImage GetKindIcon() const override;
};

// The 8-pixel bars of unit rows.
class CSmall : public CBase
{
public:
    using CBase::CBase;
    wxImage GetPartImage(int part) const override;

protected:
    // The small bar-end strip, light when selected.
    wxImage SmallEnd(unsigned index) const;
    // A part of a bar with a cap or an edge piece at each end.
    wxImage CappedPart(int part, bool leftCap, bool rightCap) const;
};

class CMoveUnit : public CSmall
{
public:
    using CSmall::CSmall;
    wxImage GetKindIcon() const override;
};

// A fade: a fade in opens at its left end, a fade out closes at its right.
class CAlphaUnit : public CSmall
{
public:
    CAlphaUnit(bool selected, bool leftHandle, bool rightHandle, bool fadeFlag)
        : CSmall(selected, leftHandle, rightHandle), m_fadeFlag(fadeFlag)
    {}
    wxImage GetPartImage(int part) const override;
    wxImage GetKindIcon() const override;

private:
    bool m_fadeFlag;
};

// An effect: caps at the ends it does not enter or leave by.
class CSfxUnit : public CSmall
{
public:
    CSfxUnit(bool selected, bool leftHandle, bool rightHandle, bool leftCap, bool rightCap)
        : CSmall(selected, leftHandle, rightHandle), m_leftCap(leftCap), m_rightCap(rightCap)
    {}
    wxImage GetPartImage(int part) const override;
    wxImage GetKindIcon() const override;

private:
    bool m_leftCap;
    bool m_rightCap;
};

}  // namespace NTLItemImage
