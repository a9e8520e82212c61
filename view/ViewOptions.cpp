/*
 * Stateless arithmetic for zoom steps, playback timing, grid opacity and picture fitting. Stage
 * zoom picks from a fixed preset table, while the timeline scale is computed from its index.
 */
#include "view/ViewOptions.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPresets[NStageZoom::kPresetCount] = {0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
// The two bounds are reciprocals, so swapping the arguments of IsZoomNear does not change its
// answer.
constexpr double kNearLow = 0.9;
constexpr double kNearHigh = 1.1111111111111112;
constexpr double kTimelineBase = 8.0;
constexpr int kTimelineSteps[] = {1, 2, 5};
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr int kFullAlpha = 255;
constexpr int kFullPercent = 100;

int IntegerPowerOfTen(int exponent)
{
    int power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

}  // namespace

double StageZoomOfPreset(int index)
{
    return index >= 0 && index < NStageZoom::kPresetCount ? kPresets[index] : NStageZoom::kSmallest;
}

double StageZoomOfCommand(int commandId)
{
    const int index = commandId - NStageZoom::kFirstPresetId;
    if (index < 0 || index >= NStageZoom::kPresetCount)
        return 1.0;
    return StageZoomOfPreset(index);
}

double NextStageZoom(double zoom, bool up)
{
    double choice = zoom;
    bool found = false;
    for (double preset : kPresets) {
        const bool beyond = up ? preset > zoom : preset < zoom;
        if (!beyond)
            continue;
        // The first preset beyond zoom must be taken outright: choice starts at distance 0, which
        // no preset could beat. Going up, 1.5 gives 2.0, and 8.0 stays 8.0.
        if (!found || std::fabs(preset - zoom) < std::fabs(choice - zoom))
            choice = preset;
        found = true;
    }
    return choice;
}

bool IsZoomNear(double a, double b)
{
    // Avoids dividing by zero; zero is near only to zero.
    if (a == 0 || b == 0)
        return a == b;
    const double ratio = a / b;
    return ratio > kNearLow && ratio < kNearHigh;
}

double GetTimelineScaleOf(int index)
{
    const int decade = index / 3;
    // The second modulo keeps the subscript within 0 to 2 for a negative index. Index 4 gives
    // decade 1 and step 1, so 8 / 10 / 2 = 0.4.
    const int step = ((index % 3) + 3) % 3;
    return kTimelineBase / IntegerPowerOfTen(decade) / kTimelineSteps[step];
}

int PlaybackIntervalMs(int exposure, double rate)
{
    // Written as a negation so that NaN is caught too.
    if (!(rate > 0))
        return 1;
    const double interval = std::round(kMillisecondsPerSecond * exposure / rate);
    // Clamped before the cast, since converting an out-of-range double to int is undefined.
    // Exposure 2 at rate 24 gives 83.
    return interval < 1 ? 1 : static_cast<int>(std::min(interval, 2147483647.0));
}

int GridPercentOfAlpha(int alpha)
{
    return static_cast<int>(std::floor(alpha * double(kFullPercent) / kFullAlpha + 0.5));
}

// Rounds half up, so 50 percent gives 128, which GridPercentOfAlpha turns back into 50.
int GridAlphaOfPercent(int percent)
{
    return static_cast<int>(std::floor(percent * double(kFullAlpha) / kFullPercent + 0.5));
}

std::pair<int, int> ScaleToFitSize(int width, int height, int maxWidth, int maxHeight)
{
    if (width < maxWidth && height < maxHeight)
        return {width, height};
    // Keeps zero sizes away from the divisions below.
    if (width <= 0 || height <= 0)
        return {width, height};
    // Products in 64 bits: a side of a few ten thousand pixels would overflow.
    const long long w = width, h = height, mw = maxWidth, mh = maxHeight;
    // Cross-multiplied comparison of aspect ratios: the tighter side takes its maximum. 1600 by
    // 900 into 800 by 600 compares 960000 with 720000, so width binds and the result is 800 by
    // 450.
    if (w * mh < h * mw)
        return {static_cast<int>(w * mh / h), maxHeight};
    return {maxWidth, static_cast<int>(h * mw / w)};
}
