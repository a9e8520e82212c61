// Sprites in the movie: library movie clips and drawing pads with timelines of
// their own, one-frame clips that give a group of item states a name or clip
// events, the clip that fits a dynamic text field into its box, and the empty
// clip that catches a page's keys.
#pragma once

#include "swfexport/objects/SItemExportState.h"
#include "swfexport/objects/zoSwfShape.h"

#include <functional>
#include <memory>
#include <vector>

class CZoDocRoot;
class CZoObj;

// The base of the sprites: no fill of their own.
class zoSwfSprite : public zoSwfShape
{
public:
    zoSwfSprite(int width, int height);

protected:
    // Appends the sprite of the control tags under a new identifier.
    void WriteSprite(SwfTagList& tags, zoSwfMovie& movie, std::vector<transform::FSMovieObjectPtr> control);
};

class zoSwfNoShapeClip : public zoSwfSprite
{
public:
    zoSwfNoShapeClip() : zoSwfSprite(0, 0) {}
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
};

class zoSwfOneFrameClip : public zoSwfSprite
{
public:
    zoSwfOneFrameClip() : zoSwfSprite(0, 0) {}
    // Adds a state; the bounds become the union of the states' transformed bounds.
    void AddState(const SItemExportStatePtr& state);
    const std::vector<SItemExportStatePtr>& GetStates() const { return m_states; }
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    const zoSwfOneFrameClip* AsOneFrameClip() const override { return this; }

private:
    std::vector<SItemExportStatePtr> m_states;
};

class zoSwfOneFrameDynClip : public zoSwfSprite
{
public:
    zoSwfOneFrameDynClip() : zoSwfSprite(0, 0) {}
    void SetTextState(const SItemExportStatePtr& state);
    const SItemExportStatePtr& GetTextState() const { return m_textState; }
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    // Placed as "movie<identifier>", followed above SWF 5 by the scripts that
    // fit the field into its box.
    void Place(SwfTagList& tags, zoSwfMovie& movie) override;
    // "movie" and the identifier.
    std::string GetPlacedName() const;

private:
    SItemExportStatePtr m_textState;
};

// A placed library clip or drawing pad, built into a child movie by the
// publisher's nested build.
class zoSwfMovieClip : public zoSwfSprite
{
public:
    const zoSwfMovieClip* AsMovieClip() const override { return this; }
    zoSwfMovieClip(int width, int height, std::shared_ptr<CZoObj> owner, std::shared_ptr<CZoDocRoot> document);
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    const std::shared_ptr<CZoObj>& GetOwner() const { return m_owner; }
    const std::shared_ptr<CZoDocRoot>& GetDocument() const { return m_document; }

private:
    std::shared_ptr<CZoObj> m_owner;
    std::shared_ptr<CZoDocRoot> m_document;
};

class zoSwfDrawingPad : public zoSwfMovieClip
{
public:
    using zoSwfMovieClip::zoSwfMovieClip;
};
