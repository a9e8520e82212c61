// Visible export objects: a bounding box, an alpha value and one fill (solid,
// linear or radial gradient, or a JPEG bitmap), and the three shapes written as
// DefineShape3: rectangle, oval and polygon. Outlines reach the export already
// turned into filled areas, so no shape has line styles.
#pragma once

#include "platform/swfkit/FSShapes.h"
#include "swfexport/objects/zoSwfObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// SWF fill style types.
namespace NFillType
{
    enum : int
    {
        kSolid = 0x00,
        kLinearGradient = 0x10,
        kRadialGradient = 0x12,
        kRepeatingBitmap = 0x40,
        kClippedBitmap = 0x41,
    };
}

class zoSwfShape : public zoSwfObject
{
public:
    zoSwfShape* AsShape() override { return this; }
    const zoSwfShape* AsShape() const override { return this; }
    // Bounds in twips.
    zoSwfShape(int xmin, int ymin, int xmax, int ymax);

    void SetDepth(int depth) override;
    bool HasColorTransform() const override;
    void GetColorTransform(transform::FSColorTransform& transform) const override;
    // The object that stands for this one in a button's hit state; empty when
    // the shape is its own hit area.
    virtual std::shared_ptr<zoSwfObject> CreateHitShape();

    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    // A new colour clears defined, so the next Define writes a new definition;
    // false (and nothing changed) when the colour is the current one.
    bool SetFillColor(const transform::FSColor& colour);
    bool SetFillColor(int red, int green, int blue, int alpha);
    // Gradient points in pixels of the shape. More than eight records (the
    // format's limit) are sampled down to eight evenly spaced ones.
    void SetLinearGradientFill(double x1, double y1, double x2, double y2,
                               const std::vector<transform::FSGradient>& records);
    void SetRadialGradientFill(double cx, double cy, double radius,
                               const std::vector<transform::FSGradient>& records);
    // A JPEG bitmap fill with optional zlib-compressed alpha; returns the
    // identifier given to the bitmap definition.
    int SetBitmapFill(int identifier, const uint8_t* jpeg, size_t jpegLength, const uint8_t* alpha,
                      size_t alphaLength, int bitmapWidth, int bitmapHeight, bool repeat);
    // The fill as a fill style; a bitmap fill first writes its bitmap
    // definition into the tags (once). None for a bitmap fill without one.
    transform::FSFillStylePtr BuildFillStyle(SwfTagList& tags);

    const transform::FSBounds& GetBounds() const { return m_bounds; }
    void SetBounds(const transform::FSBounds& bounds) { m_bounds = bounds; }
    int GetAlpha() const { return m_alpha; }
    void SetAlpha(int alpha) { m_alpha = alpha; }
    int GetFillType() const { return m_fillType; }
    const transform::FSColor& GetFillColor() const { return m_fillColour; }
    const transform::FSCoordTransform& GetFillMatrix() const { return m_fillMatrix; }
    const std::vector<transform::FSGradient>& GetGradients() const { return m_gradients; }

protected:
    // A DefineShape3 of the bounds with one fill style (or none) under a new identifier.
    void WriteDefinition(SwfTagList& tags, zoSwfMovie& movie, const transform::FSFillStylePtr& fill,
                         const transform::FSShape& shape);

    transform::FSBounds m_bounds;
    int m_alpha = 255;
    int m_fillType = NFillType::kSolid;
    transform::FSColor m_fillColour{0, 0, 0, 255};
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    std::shared_ptr<transform::FSDefineBitsJPEG2> m_bitmapDefinition;
    transform::FSCoordTransform m_fillMatrix;
    std::vector<transform::FSGradient> m_gradients;
};

class zoSwfRectangle : public zoSwfShape
{
public:
    using zoSwfShape::zoSwfShape;
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
};

// An ellipse inscribed in the bounds.
class zoSwfOval : public zoSwfShape
{
public:
    using zoSwfShape::zoSwfShape;
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
};

// A point in twips.
struct SSwfPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const SSwfPoint& o) const { return x == o.x && y == o.y; }
};

// An outline of straight and quadratic edges, in sub-paths that are each
// filled on their own.
class zoSwfPolygon : public zoSwfShape
{
public:
    // Edge record kinds.
    enum : int
    {
        kMoveTo = -1,  // (a, b) absolute: starts a sub-path
        kCurve = 0,    // (c, d) start to control, (a, b) control to end
        kLine = 1,     // by (a, b)
    };
    struct SEdge
    {
        int kind = kLine;
        int a = 0, b = 0, c = 0, d = 0;
    };

    // One start record at (0, 0).
    zoSwfPolygon();

    // A line's outline: a new sub-path at every fifth point.
    static std::shared_ptr<zoSwfPolygon> FromOpenPoints(const SSwfPoint* points, int count);
    // A closed outline; a closing edge is added unless the last point repeats the first.
    static std::shared_ptr<zoSwfPolygon> FromClosedPoints(const SSwfPoint* points, int count);

    void SetStart(int x, int y);
    void AddLine(int dx, int dy);
    void AddCurve(int controlDx, int controlDy, int anchorDx, int anchorDy);
    void MoveTo(int x, int y);
    // Moves the outline so that its bounds start at (x, y).
    void MoveOriginTo(int x, int y);
    // Bounds of the edge end points; curve control points are left out.
    void UpdateBounds();
    transform::FSShape BuildShape(const transform::FSFillStylePtr& fill) const;
    // The outline as a font glyph: fill 1 from the start, moves without new styles.
    transform::FSShape BuildGlyphShape() const;
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
    const std::vector<SEdge>& GetEdges() const { return m_edges; }

private:
    void Append(const SEdge& edge);

    std::vector<SEdge> m_edges;
};
