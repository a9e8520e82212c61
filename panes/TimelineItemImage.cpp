/*
 * Turns a bar's part number and state into a picture and a click code. The size classes choose the
 * end pieces and leave the middle to the virtual GetKindIcon, so a further kind of bar need only
 * supply its fill. Large bars draw caps where there are handles; small bars decide caps apart from
 * handles, which then matter only to GetPartState.
 */
#include "panes/TimelineItemImage.h"

#include "panes/TimelineScene.h"

#include "foundation/base/EmbeddedImages.h"

namespace NTLItemImage
{

namespace
{

// The pictures of the bar-end strips: caps and one-pixel edge pieces.
constexpr unsigned kLargeLeftCap = 0;
constexpr unsigned kLargeFill = 1;
constexpr unsigned kLargeRightCap = 2;
constexpr unsigned kLargeEdge = 3;
// The small pictures are numbered on their own: index 2 is an edge here but the right cap among
// the large ones.
constexpr unsigned kSmallLeftCap = 0;
constexpr unsigned kSmallRightCap = 1;
constexpr unsigned kSmallEdge = 2;

}  // namespace

int CBase::GetPartState(int part) const
{
    if (part == kLeftEnd)
        return m_leftHandle ? NTimelinePart::kStart : NTimelinePart::kBody;
    if (part == kRightEnd)
        return m_rightHandle ? NTimelinePart::kEnd : NTimelinePart::kBody;
    // The middle and any unknown part number both end here.
    return NTimelinePart::kBody;
}

wxImage CLarge::BarEnd(unsigned index) const
{
    return IsSelected() ? GetTimelineBarEndsLight(index) : GetTimelineBarEnds(index);
}

wxImage CLarge::GetPartImage(int part) const
{
    switch (part) {
    case kLeftEnd:
        // With only a left handle, the ends are pictures 0 and 3.
        return BarEnd(IsLeftHandle() ? kLargeLeftCap : kLargeEdge);
    case kMiddle:
        return GetKindIcon();
    case kRightEnd:
        return BarEnd(IsRightHandle() ? kLargeRightCap : kLargeEdge);
    default:
        return wxImage();
    }
}

wxImage CGeoItem::GetKindIcon() const
{
    // This fill comes from the bar-end strip itself, so selection acts through BarEnd and not
    // through FillIndex.
    return BarEnd(kLargeFill);
}

wxImage CMaskItem::GetKindIcon() const
{
    return GetTimelineMaskBarFill(FillIndex());
}

wxImage CVideoItem::GetKindIcon() const
{
    return GetTimelineVideoBarFill(FillIndex());
}

wxImage CSoundItem::GetKindIcon() const
{
    return GetTimelineSoundBarFill(FillIndex());
}

wxImage CSmall::SmallEnd(unsigned index) const
{
    return IsSelected() ? GetTimelineSmallBarEndsLight(index) : GetTimelineSmallBarEnds(index);
}

wxImage CSmall::GetPartImage(int part) const
{
    return CappedPart(part, true, true);
}

wxImage CSmall::CappedPart(int part, bool leftCap, bool rightCap) const
{
    switch (part) {
    case kLeftEnd:
        return SmallEnd(leftCap ? kSmallLeftCap : kSmallEdge);
    case kMiddle:
        return GetKindIcon();
    case kRightEnd:
        return SmallEnd(rightCap ? kSmallRightCap : kSmallEdge);
    default:
        return wxImage();
    }
}

wxImage CMoveUnit::GetKindIcon() const
{
    return GetTimelineMoveBarFill(FillIndex());
}

// With the flag set the ends are pictures 2 and 1, otherwise 0 and 2.
wxImage CAlphaUnit::GetPartImage(int part) const
{
    // A fade in opens at its left end and has its cap on the right; a fade
    // out is the other way round.
    return CappedPart(part, !m_fadeFlag, m_fadeFlag);
}

wxImage CAlphaUnit::GetKindIcon() const
{
    return GetTimelineAlphaBarFill(FillIndex());
}

wxImage CSfxUnit::GetPartImage(int part) const
{
    // The caps are separate from the handles, so a capped end may still report the body code.
    return CappedPart(part, m_leftCap, m_rightCap);
}

wxImage CSfxUnit::GetKindIcon() const
{
    return GetTimelineSfxBarFill(FillIndex());
}

}  // namespace NTLItemImage
