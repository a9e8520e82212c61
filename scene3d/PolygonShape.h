// Shapes that turn point lists into filled geometry: one polygon (drawn as
// one OpenGL polygon or cut into triangles by ear clipping), a quad or a
// triangle, with an optional outline; and areas of several contours filled
// by the GLU tessellator with the non-zero winding rule.
#pragma once

#include "scene3d/Shape.h"
#include "scene3d/Tessellator.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxZO3DPolygonShape : public wxZO3DShape
{
public:
    using PointList = std::vector<std::shared_ptr<wxZO3DVector>>;

    explicit wxZO3DPolygonShape(wxZO3DModel* model);
    wxZO3DPolygonShape(const wxZO3DPolygonShape& other);
    wxZO3DPolygonShape& operator=(const wxZO3DPolygonShape& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DPolygonShape* Clone() const override;

    virtual const wxZO3DColor& GetOutlineColour() const { return m_outlineColour; }
    virtual float GetLineWidth() const { return m_lineWidth; }
    float GetSilhouetteMargin() const override { return (GetFlags() & kOutline) ? m_lineWidth : 0.0f; }
    virtual int GetStippleFactor() const { return m_stippleFactor; }
    virtual std::uint16_t GetStipplePattern() const { return m_stipplePattern; }
    virtual void SetOutlineColour(const wxZO3DColor& colour) { m_outlineColour.Assign(colour); }
    virtual void SetLineWidth(float width) { m_lineWidth = width; }
    virtual void SetStippleFactor(int factor) { m_stippleFactor = factor; }
    virtual void SetStipplePattern(std::uint16_t pattern) { m_stipplePattern = pattern; }
    // False, adding nothing, for fewer than three points. Three points, or as
    // one, make one polygon sharing the points; otherwise the polygon is cut
    // into triangles (straight-through corners dropped first).
    virtual bool AddPolygon(const PointList& points, bool asOne);
    virtual bool AddQuad(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3,
                         const wxZO3DVector& p4);
    virtual bool AddTriangle(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3);
    // Deletes this shape's old display lists, then takes the other's content.
    virtual wxZO3DPolygonShape& Assign(const wxZO3DPolygonShape& other);
    using wxZO3DShape::Assign;

    // With the outline flag, one line loop through the vertices of every
    // primitive first, then the fill.
    void DrawImmediate(const wxZO3DMatrix& colourMatrix) override;

private:
    void AddPolygonPrimitive(const PointList& points);

    wxZO3DColor m_outlineColour;
    float m_lineWidth = 1.0f;
    int m_stippleFactor = 1;
    std::uint16_t m_stipplePattern = 0xFFFF;
};

class wxZO3DMultiPolygonShape : public wxZO3DPolygonShape
{
public:
    using Contour = CZO3DTessellation::Contour;
    using ContourList = CZO3DTessellation::ContourList;

    using wxZO3DPolygonShape::wxZO3DPolygonShape;
    wxZO3DMultiPolygonShape(const wxZO3DMultiPolygonShape& other) = default;
    wxZO3DMultiPolygonShape& operator=(const wxZO3DMultiPolygonShape& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DMultiPolygonShape* Clone() const override;

    // A new contour starts at the first point and at every point whose marker
    // is set. A point that repeats an earlier point is fed as that point, so
    // contours that touch keep their shared corners; a point that repeats
    // the one just before it, or a closing point that repeats the contour's
    // first within 0.00001, is left out.
    virtual bool SetContours(const PointList& points);
    virtual wxZO3DMultiPolygonShape& Assign(const wxZO3DMultiPolygonShape& other);
    using wxZO3DPolygonShape::Assign;
    // Tessellates contours of indices into the point table SetContours made.
    virtual void Tessellate(const ContourList& contours);

private:
    PointList m_points; // the point table, filled only during SetContours
};
