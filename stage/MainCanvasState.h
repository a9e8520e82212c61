#pragma once
// The stage's state record: its scene layers, the frame on show, the drag
// object of the gesture in progress, the pending press and the hover state
// of the path tools. Every stage operation keeps its state here.
#include "engine/FrameScene.h"
#include "engine/ItemBuildCache.h"
#include "engine/ModelKeeper.h"
#include "stage/Glyphs.h"

#include <wx/gdicmn.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CDraggingPoint;
class CZoPage;

using TKeeperPtr = std::shared_ptr<NImageBuilder::C3DModelKeeper>;

// The meanings of the shared hover kind.
namespace NHoverKind
{
constexpr std::int16_t kNone = 0;
constexpr std::int16_t kPenPathOpen = 1;
constexpr std::int16_t kPenOverSegment = 2;
constexpr std::int16_t kPenOverAnchor = 3;
constexpr std::int16_t kOverPathPoint = 4;
constexpr std::int16_t kDraggingPathPoint = 5;
}  // namespace NHoverKind

struct SMainCanvasState
{
    explicit SMainCanvasState(wxZO3DCanvas& canvas) : frameScene(canvas) {}

    // The page's primitives on show; redrawing an unchanged page takes the
    // models over instead of building them again.
    NImageBuilder::CFrameScene frameScene;
    // The primitives of the page's items from the builds before: a build
    // after a change builds only the items that changed. Every page build
    // of the stage goes through it and shows its primitives through
    // frameScene alone.
    NImageBuilder::CItemBuildCache itemBuilds;

    TKeeperPtr overlayLayer;
    // What the shading and grid of overlayLayer were built from: a redraw
    // with the same keeps them (and so the kept picture of the page).
    std::vector<double> overlayInputs;
    std::array<TKeeperPtr, 8> handleLayers;
    bool handlesValid = false;
    THandlePoints handles;
    std::vector<TKeeperPtr> anchorMarkerLayers;
    std::vector<TKeeperPtr> controlPointMarkerLayers;
    TKeeperPtr dragFeedbackLayer;
    TKeeperPtr penPathLayer;
    TKeeperPtr secondPathLayer;
    TKeeperPtr pathOverlayLayer;

    std::shared_ptr<CDraggingPoint> dragTool;
    // The page a gesture started on: it is finished there even when another
    // page comes on show meanwhile.
    std::weak_ptr<CZoPage> gesturePage;

    // The pending press of the selecting tools.
    bool pressPending = false;
    // The pending press lay on the selection, so a drag moves it.
    bool pressGrabbed = false;
    // The pending press picked an item, which it selected: a drag moves it.
    bool pressHit = false;
    zowx::geom::CPointF pressPoint;
    wxPoint pressClient;
    bool dragWithCtrl = false;
    bool dragFromMouse = false;

    // Where the open pen path began, unsnapped: a press near it closes the path.
    zowx::geom::CPointF penStartPoint;

    std::int16_t hoverKind = NHoverKind::kNone;
    int hoverIndex = 0;
    double hoverParameter = 99.0;
    zowx::geom::CPointF hoverPoint;
    std::array<zowx::geom::CPointF, 4> controlPoints;
    std::array<bool, 4> controlPointAbsent{{true, true, true, true}};
    int controlPointIndex = 0;
};
