#pragma once
// The timeline's scene: the fixed models (background, ruler, frame grid),
// the page-end shade and, for every row, its bar, state icon, folder icon,
// title, mask markers and unit bars. Every model carries a part code in its
// custom data, which picking answers.
#include "view/Painters.h"

#include <wx/image.h>

#include <climits>
#include <map>
#include <memory>

namespace NImageBuilder
{
class C3DModelKeeper;
}
class CTLItemCanvas;
class wxZO3DModel;

// What a click on a timeline model hit.
namespace NTimelinePart
{
constexpr int kNone = 0;
constexpr int kStart = 1;
constexpr int kEnd = 2;
constexpr int kBody = 3;
constexpr int kMaskEnd = 4;
constexpr int kStateShown = 5;
constexpr int kStateHidden = 6;
constexpr int kStateLocked = 7;
constexpr int kFolderOpen = 8;
constexpr int kFolderClosed = 9;
}  // namespace NTimelinePart

// Model depths: smaller values are in front.
namespace NTimelineDepth
{
constexpr float kFeedback = 0.0f;
constexpr float kRuler = 100.0f;
constexpr float kRulerLines = 102.0f;
constexpr float kRulerBand = 106.0f;
constexpr float kPageEndShade = 200.0f;
constexpr float kIcons = 300.0f;
constexpr float kMaskBand = 302.0f;
constexpr float kTitles = 400.0f;
constexpr float kBars = 600.0f;
constexpr float kGrid = 700.0f;
}  // namespace NTimelineDepth

// The ruler's first label frames and their step at a scale: one step is
// always 8 pixels.
int GetRulerStep(double scale);

// Builds the background, ruler and grid into the canvas's background models.
void BuildTimelineFixedModels(CTLItemCanvas& canvas, const CTLItemPainter& painter);
// Builds the page-end shade and the models of every row that meets the
// logical band of y from top to bottom.
void BuildTimelineRowModels(const CTLItemPainter& painter, CTLItemCanvas& canvas, int top = INT_MIN,
                            int bottom = INT_MAX);
