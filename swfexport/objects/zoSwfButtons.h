// Buttons for players that have no clip events: an item's one-frame clip shown
// in the up, over and down states with the item's actions as button
// conditions, and the invisible key catcher of a page.
#pragma once

#include "swfexport/objects/zoSwfShape.h"

#include <memory>

class zoSwfActionButton : public zoSwfShape
{
public:
    explicit zoSwfActionButton(std::shared_ptr<zoSwfObject> wrapped);

    void SetDepth(int depth) override;
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    bool HasColorTransform() const override;
    void GetColorTransform(transform::FSColorTransform& transform) const override;
    // A rectangle over the wrapped object: its bounds, depth, no-place flag and matrix.
    std::shared_ptr<zoSwfRectangle> CreateButtonShape() const;

    const std::shared_ptr<zoSwfObject>& GetWrapped() const { return m_wrapped; }
    const std::shared_ptr<zoSwfObject>& GetHitShape() const { return m_hitShape; }

protected:
    std::shared_ptr<zoSwfObject> m_wrapped;
    std::shared_ptr<zoSwfObject> m_hitShape;
};

// A button of a one-twip square: it shows nothing and catches the page's keys.
class zoSwfNoShapeButton : public zoSwfActionButton
{
public:
    zoSwfNoShapeButton();
};
