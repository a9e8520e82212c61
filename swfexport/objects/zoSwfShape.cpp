/*
 * Turns a shape's stored fill and its bounds into a DefineShape3 tag. The fill setters record a
 * colour, gradient or bitmap and clear m_defined; the next Define then builds the fill style,
 * traces the outline in relative edges and passes both to WriteDefinition, which sets m_defined
 * again so that further calls return at once. DefineAndPlace runs Define ahead of Place. The order
 * of the tags matters: BuildFillStyle may push a bitmap definition, so it has to run before the
 * shape that refers to it is written. Points given to the gradient setters are in pixels, while
 * bounds and outlines are in twips, 20 to the pixel.
 */
#include "swfexport/objects/zoSwfShape.h"

#include <cmath>

namespace
{
    const int kMaxAlpha = 255;
    // DefineShape3 holds at most this many gradient records.
    const size_t kMaxGradientRecords = 8;
    // Ratios run from 0 at the start of a gradient to 255 at its end.
    const int kMaxRatio = 255;
    const double kTwipsPerPixel = 20.0;
    // The gradient square of the format runs from -16384 to 16384 twips.
    const double kGradientSquare = 32768.0;
    // Half the square: a radial gradient reaches from the centre to the edge, so its radius is
    // measured against this and not the full side.
    const double kGradientRadius = 16384.0;
    const double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

    // Rounds to the nearest integer rather than truncating: Lerp(0, 255, 0.5) is 127.5 and gives
    // 128.
    int Lerp(int from, int to, double t)
    {
        return static_cast<int>(std::lround(from + (to - from) * t));
    }

    // The colour of the gradient at a ratio, between the records around it.
    transform::FSColor ColourAt(const std::vector<transform::FSGradient>& records, int ratio)
    {
        // Needs at least one record, in ascending order of ratio. Ratios up to the first record
        // take its colour, and those past the last one take the last colour.
        if (ratio <= records.front().ratio)
            return records.front().color;
        for (size_t i = 1; i < records.size(); ++i)
        {
            const transform::FSGradient& lo = records[i - 1];
            const transform::FSGradient& hi = records[i];
            if (ratio > hi.ratio)
                continue;
            // Here lo.ratio < ratio <= hi.ratio, so t lies above 0 and reaches 1 at hi. For ratio
            // 73 between records at 64 and 128, t is 9 / 64 = 0.1406, and a red going from 0 to
            // 255 becomes 36.
            const double t = hi.ratio == lo.ratio ? 1.0 : double(ratio - lo.ratio) / double(hi.ratio - lo.ratio);
            return transform::FSColor(Lerp(lo.color.red, hi.color.red, t), Lerp(lo.color.green, hi.color.green, t),
                                      Lerp(lo.color.blue, hi.color.blue, t), Lerp(lo.color.alpha, hi.color.alpha, t));
        }
        return records.back().color;
    }

    // At most eight records: more are sampled at evenly spaced ratios.
    std::vector<transform::FSGradient> FitGradient(const std::vector<transform::FSGradient>& records)
    {
        // A short list, even an empty one, is returned as it is, so ColourAt is reached with nine
        // records or more.
        if (records.size() <= kMaxGradientRecords)
            return records;
        std::vector<transform::FSGradient> fitted;
        const int last = static_cast<int>(kMaxGradientRecords) - 1;
        for (int k = 0; k <= last; ++k)
        {
            // Dividing by seven steps puts the first sample at 0 and the last at 255: 0, 36, 73,
            // 109, 146, 182, 219, 255. The product is a double, so the division keeps its fraction
            // for lround.
            const int ratio = static_cast<int>(std::lround(double(k) * kMaxRatio / last));
            fitted.emplace_back(ratio, ColourAt(records, ratio));
        }
        return fitted;
    }
}

zoSwfShape::zoSwfShape(int xmin, int ymin, int xmax, int ymax) : m_bounds(xmin, ymin, xmax, ymax)
{
}

void zoSwfShape::SetDepth(int depth)
{
    zoSwfObject::SetDepth(depth);
}

bool zoSwfShape::HasColorTransform() const
{
    // An alpha outside 0 to 255 means no transform at all. 255 still counts as one, with a
    // multiplier of 1.
    return m_alpha >= 0 && m_alpha <= kMaxAlpha;
}

void zoSwfShape::GetColorTransform(transform::FSColorTransform& transform) const
{
    // Meaningful while HasColorTransform is true, which keeps the result between 0 and 1; alpha
    // 128 gives about 0.502.
    transform.multiplyAlpha = static_cast<float>(m_alpha) / kMaxAlpha;
}

std::shared_ptr<zoSwfObject> zoSwfShape::CreateHitShape()
{
    return nullptr;
}

void zoSwfShape::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    // Comes first because the placement refers to the identifier that the definition receives.
    // With m_noPlace set, the shape is defined but not put on the stage.
    Define(tags, movie, nesting);
    if (!m_noPlace)
        Place(tags, movie);
}

bool zoSwfShape::SetFillColor(const transform::FSColor& colour)
{
    if (colour == m_fillColour)
        return false;
    // Changes the colour and not m_fillType, so a shape with a gradient or bitmap fill keeps that
    // fill.
    m_fillColour = colour;
    m_defined = false;
    return true;
}

bool zoSwfShape::SetFillColor(int red, int green, int blue, int alpha)
{
    return SetFillColor(transform::FSColor(red, green, blue, alpha));
}

void zoSwfShape::SetLinearGradientFill(double x1, double y1, double x2, double y2,
                                       const std::vector<transform::FSGradient>& records)
{
    m_fillType = NFillType::kLinearGradient;
    m_gradients = FitGradient(records);
    m_defined = false;
    // The matrix shrinks the gradient square to the distance between the points, turns it to their
    // direction and moves its centre to their midpoint. From (0, 0) to (100, 0) the scale is 100 *
    // 20 / 32768 = 0.061 and the centre is at 1000 twips, so the square's edges at -16384 and
    // 16384 land on 0 and 2000 twips, which are the two points.
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double angle = std::atan2(y2 - y1, x2 - x1) * kDegreesPerRadian;
    const double scale = length * kTwipsPerPixel / kGradientSquare;
    m_fillMatrix = transform::FSCoordTransform::translate(std::trunc((x1 + x2) * kTwipsPerPixel / 2.0),
                                                          std::trunc((y1 + y2) * kTwipsPerPixel / 2.0)) *
                   transform::FSCoordTransform::rotate(angle) * transform::FSCoordTransform::scale(scale, scale);
}

void zoSwfShape::SetRadialGradientFill(double cx, double cy, double radius,
                                       const std::vector<transform::FSGradient>& records)
{
    m_fillType = NFillType::kRadialGradient;
    m_gradients = FitGradient(records);
    m_defined = false;
    // A radius of 50 pixels gives 50 * 20 / 16384 = 0.061, which brings the edge of the square to
    // 1000 twips from the centre. A circle needs no rotation.
    const double scale = radius * kTwipsPerPixel / kGradientRadius;
    m_fillMatrix = transform::FSCoordTransform::translate(std::trunc(cx * kTwipsPerPixel), std::trunc(cy * kTwipsPerPixel)) *
                   transform::FSCoordTransform::scale(scale, scale);
}

int zoSwfShape::SetBitmapFill(int identifier, const uint8_t* jpeg, size_t jpegLength, const uint8_t* alpha,
                              size_t alphaLength, int bitmapWidth, int bitmapHeight, bool repeat)
{
    m_defined = false;
    m_fillType = repeat ? NFillType::kRepeatingBitmap : NFillType::kClippedBitmap;
    m_bitmapWidth = bitmapWidth;
    m_bitmapHeight = bitmapHeight;
    // Both buffers are copied into vectors, so the caller may release its own after the call. The
    // definition then waits in m_bitmapDefinition until BuildFillStyle writes it.
    std::vector<uint8_t> image(jpeg, jpeg + jpegLength);
    if (alpha)
        m_bitmapDefinition = std::make_shared<transform::FSDefineBitsJPEG3>(
            identifier, std::move(image), std::vector<uint8_t>(alpha, alpha + alphaLength));
    else
        m_bitmapDefinition = std::make_shared<transform::FSDefineBitsJPEG2>(identifier, std::move(image));
    return m_bitmapDefinition->identifier();
}

transform::FSFillStylePtr zoSwfShape::BuildFillStyle(SwfTagList& tags)
{
    switch (m_fillType)
    {
    case NFillType::kSolid:
        return std::make_shared<transform::FSSolidFill>(m_fillColour);
    case NFillType::kLinearGradient:
    case NFillType::kRadialGradient:
        return std::make_shared<transform::FSGradientFill>(m_fillType, m_fillMatrix, m_gradients);
    case NFillType::kRepeatingBitmap:
    case NFillType::kClippedBitmap:
    {
        if (!m_bitmapDefinition || m_bitmapWidth <= 0 || m_bitmapHeight <= 0)
            return nullptr;
        tags.push_back(m_bitmapDefinition);
        // A repeating bitmap is drawn at its own size, one bitmap pixel to 20 twips. A clipped one
        // is stretched over the bounds instead: 4000 twips across 100 bitmap pixels is a scale of
        // 40, two screen pixels for each.
        transform::FSCoordTransform matrix = transform::FSCoordTransform::scale(kTwipsPerPixel, kTwipsPerPixel);
        if (m_fillType == NFillType::kClippedBitmap)
            matrix = transform::FSCoordTransform::translate(m_bounds.minX, m_bounds.minY) *
                     transform::FSCoordTransform::scale(double(m_bounds.width()) / m_bitmapWidth,
                                                        double(m_bounds.height()) / m_bitmapHeight);
        auto fill = std::make_shared<transform::FSBitmapFill>(m_fillType, m_bitmapDefinition->identifier(), matrix);
        // Released so that the bitmap tag is not written twice. A later call for a bitmap fill
        // returns null until SetBitmapFill supplies another definition.
        m_bitmapDefinition.reset();
        return fill;
    }
    // Reached by fill types outside the list, such as the 0xFF of zoSwfSprite.
    default:
        return nullptr;
    }
}

void zoSwfShape::WriteDefinition(SwfTagList& tags, zoSwfMovie& movie, const transform::FSFillStylePtr& fill,
                                 const transform::FSShape& shape)
{
    std::vector<transform::FSFillStylePtr> fills;
    if (fill)
        fills.push_back(fill);
    const int identifier = AssignIdentifier(movie);
    // Kept as its bytes until the movie is written: the records take many
    // times the room of their encoding, for every shape of the movie.
    tags.push_back(transform::FSEncodedTag::from(transform::FSDefineShape3(identifier, m_bounds, fills, shape),
                                                 movie.GetRootSwfVersion()));
    // Set last, so an exception while encoding leaves the shape to be defined again.
    m_defined = true;
}

void zoSwfRectangle::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    const transform::FSFillStylePtr fill = BuildFillStyle(tags);
    const int width = m_bounds.width();
    const int height = m_bounds.height();
    transform::FSShape shape;
    // Without a fill style the outline selects no fill rather than a missing one.
    shape.add(transform::FSShapeStyle().setFillStyle1(fill ? 1 : 0).setMove(m_bounds.minX, m_bounds.minY));
    // Edges are relative to the end of the one before; the four steps add up to zero and bring the
    // pen back to the corner it started from.
    shape.add(transform::FSLine(width, 0));
    shape.add(transform::FSLine(0, height));
    shape.add(transform::FSLine(-width, 0));
    shape.add(transform::FSLine(0, -height));
    WriteDefinition(tags, movie, fill, shape);
}

void zoSwfOval::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    // Eight quadratic curves through the extremes and the 45-degree points;
    // each term is truncated on its own, as the outline has always been written.
    struct SCurveFactors
    {
        // Fractions of width and height: (cx, cy) leads from the current point to the control
        // point, (ax, ay) from there to the end point.
        double cx, cy, ax, ay;
    };
    // Starting at (0.8535, 0.8535), the first curve has its control at (0.707, 1) and ends at
    // (0.5, 1), the bottom extreme. In each column every value occurs equally often with either
    // sign, and trunc rounds toward zero, so the integer steps cancel and the outline closes
    // exactly on its start.
    static const SCurveFactors kCurves[] = {
        {-0.1465, 0.1465, -0.207, 0},      {-0.207, 0, -0.1465, -0.1465}, {-0.1465, -0.1465, 0, -0.207},
        {0, -0.207, 0.1465, -0.1465},      {0.1465, -0.1465, 0.207, 0},   {0.207, 0, 0.1465, 0.1465},
        {0.1465, 0.1465, 0, 0.207},        {0, 0.207, -0.1465, 0.1465},
    };
    // The 45-degree point of the ellipse: 0.5 + 0.5 * cos(45°) is about 0.8535.
    const double kStartFactor = 0.8535;
    const double w = m_bounds.width();
    const double h = m_bounds.height();
    const transform::FSFillStylePtr fill = BuildFillStyle(tags);
    transform::FSShape shape;
    shape.add(transform::FSShapeStyle()
                  .setFillStyle0(fill ? 1 : 0)
                  .setMove(static_cast<int>(std::trunc(m_bounds.minX + kStartFactor * w)),
                           static_cast<int>(std::trunc(m_bounds.minY + kStartFactor * h))));
    for (const SCurveFactors& c : kCurves)
        shape.add(transform::FSCurve(static_cast<int>(std::trunc(c.cx * w)), static_cast<int>(std::trunc(c.cy * h)),
                                     static_cast<int>(std::trunc(c.ax * w)), static_cast<int>(std::trunc(c.ay * h))));
    WriteDefinition(tags, movie, fill, shape);
}
