/*
 * Wraps an exported object in a button tag: the object is shown in the up, over and down states,
 * while a separate rectangle over its bounds forms the hit area. Depth and colour transform are
 * passed through to or from the wrapped object, so the button can be placed in its stead.
 */
#include "swfexport/objects/zoSwfButtons.h"

#include "platform/swfkit/FSButtons.h"

namespace
{
    // Sprites and buttons have no fill of their own.
    const int kNoFill = 0xFF;
    const int kShownStates = transform::FSButton::Up | transform::FSButton::Over | transform::FSButton::Down;
    const int kWrappedLayer = 1;
    const int kHitLayer = 2;

    // An object that is not a shape has no bounds to offer and gives default ones.
    transform::FSBounds BoundsOf(const zoSwfObject& object)
    {
        const auto* shape = dynamic_cast<const zoSwfShape*>(&object);
        return shape ? shape->GetBounds() : transform::FSBounds();
    }
}

zoSwfActionButton::zoSwfActionButton(std::shared_ptr<zoSwfObject> wrapped)
    : zoSwfShape(0, 0, 0, 0), m_wrapped(std::move(wrapped))
{
    m_fillType = kNoFill;
    const transform::FSBounds b = m_wrapped ? BoundsOf(*m_wrapped) : transform::FSBounds();
    // Keeps the size but moves it to the origin: 10..110 by 20..70 becomes 0..100 by 0..50.
    m_bounds = transform::FSBounds(0, 0, b.width(), b.height());
}

void zoSwfActionButton::SetDepth(int depth)
{
    zoSwfShape::SetDepth(depth);
    if (m_wrapped)
        m_wrapped->SetDepth(depth);
}

bool zoSwfActionButton::HasColorTransform() const
{
    return m_wrapped && m_wrapped->HasColorTransform();
}

// Without a wrapped object the caller's transform is left as it was.
void zoSwfActionButton::GetColorTransform(transform::FSColorTransform& transform) const
{
    if (m_wrapped)
        m_wrapped->GetColorTransform(transform);
}

std::shared_ptr<zoSwfRectangle> zoSwfActionButton::CreateButtonShape() const
{
    const transform::FSBounds b = m_wrapped ? BoundsOf(*m_wrapped) : transform::FSBounds();
    // Unlike the button's own bounds, these are not moved to the origin, so the rectangle lies
    // over the object.
    auto shape = std::make_shared<zoSwfRectangle>(b.minX, b.minY, b.maxX, b.maxY);
    if (m_wrapped)
    {
        shape->SetDepth(m_wrapped->GetDepth());
        shape->SetNoPlace(m_wrapped->IsNoPlace());
        shape->SetMatrix(m_wrapped->GetMatrix());
    }
    return shape;
}

void zoSwfActionButton::Define(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    if (m_defined || !m_wrapped)
        return;
    m_hitShape = CreateButtonShape();
    // Both parts get the no-place flag before they are written, since they are to appear through
    // the button alone. They come before the button's tag because its records name their
    // identifiers.
    m_hitShape->SetNoPlace(true);
    m_hitShape->DefineAndPlace(tags, movie, nesting);
    m_wrapped->SetNoPlace(true);
    m_wrapped->DefineAndPlace(tags, movie, nesting);
    std::vector<transform::FSButton> records;
    records.emplace_back(kShownStates, m_wrapped->GetIdentifier(), kWrappedLayer);
    records.emplace_back(transform::FSButton::HitTest, m_hitShape->GetIdentifier(), kHitLayer);
    tags.push_back(std::make_shared<transform::FSDefineButton2>(AssignIdentifier(movie), transform::FSDefineButton2::Push,
                                                                std::move(records), m_buttonEvents));
    m_defined = true;
}

zoSwfNoShapeButton::zoSwfNoShapeButton() : zoSwfActionButton(std::make_shared<zoSwfRectangle>(-1, -1, 0, 0))
{
    // Replaces the bounds that the base constructor moved to the origin.
    m_bounds = transform::FSBounds(-1, -1, 1, 1);
}
