#pragma once
// The numbers behind the view's presentation commands: the stage zoom
// presets and their steps, the timeline scales, the playback interval, the
// grid opacity in percent and the thumbnail size. Pure functions, so that
// the commands and their tests share one definition.
#include <utility>

// The drawing tools, stored in the view settings under ID_MOUSE_MODE.
namespace NViewTool
{
constexpr int kSelect = 8348;
constexpr int kText = 8349;
constexpr int kRectangle = 8350;
constexpr int kCircle = 8351;
constexpr int kPencil = 8352;
constexpr int kLine = 8353;
constexpr int kPen = 8354;
constexpr int kDirectSelect = 8355;
constexpr int kConvertAnchorPoint = 8356;
constexpr int kPaintBucket = 8357;
constexpr int kEyedropper = 8358;
constexpr int kPolygon = 8359;
constexpr int kStar = 8360;
// The tool command range of the event table (8347 to 8361).
constexpr int kFirstId = 8347;
constexpr int kLastId = 8361;
}  // namespace NViewTool

// The zoom command range: the seven presets 8229 to 8235, and the two ids
// around them that mean no scale.
namespace NStageZoom
{
constexpr int kFirstId = 8228;
constexpr int kLastId = 8236;
constexpr int kFirstPresetId = 8229;
constexpr int kPresetCount = 7;
constexpr double kSmallest = 0.125;
constexpr double kLargest = 8.0;
}  // namespace NStageZoom

namespace NTimelineZoom
{
constexpr int kFirstIndex = 0;
constexpr int kLastIndex = 7;
}  // namespace NTimelineZoom

// The zoom of preset index 0 to 6; 0.125 for any other index.
double StageZoomOfPreset(int index);
// The zoom of a command of the zoom range: its preset, 1 for 8228 and 8236.
double StageZoomOfCommand(int commandId);
// The preset nearest to zoom that lies strictly above it (up) or strictly
// below it (down), by exact comparison; zoom itself when there is none.
double NextStageZoom(double zoom, bool up);
// Whether two zooms are within about 10 % of each other; 0 is near only 0.
bool IsZoomNear(double a, double b);
// The timeline's pixels per frame at zoom index n: 8 / 10^(n div 3) /
// {1, 2, 5}[n mod 3].
double GetTimelineScaleOf(int index);

// The playback timer's interval in milliseconds for a page owner showing
// each page for exposure frames at rate frames per second: rounded, at
// least 1.
int PlaybackIntervalMs(int exposure, double rate);

// The grid opacity as the dialog shows it (percent) and back (0 to 255).
int GridPercentOfAlpha(int alpha);
int GridAlphaOfPercent(int percent);

// The size a width x height picture takes in a maxWidth x maxHeight cell:
// its own when smaller in both directions, else scaled down keeping its
// proportions (integer division).
std::pair<int, int> ScaleToFitSize(int width, int height, int maxWidth, int maxHeight);
