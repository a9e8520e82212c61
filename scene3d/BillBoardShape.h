// Raster images in the scene as textured quads in the model's plane: one
// quad for the whole image (stretched or repeated), or a grid of tiles small
// enough for a texture, each widened by a border of repeated neighbouring
// pixels so that filtering at the seams does not show. Neighbouring tiles
// share their corner points, so the grid has no cracks.
//
// Picking, selection and sorting treat a tiled billboard as the one
// quadrilateral spanned by the outer corners of its grid.
#pragma once

#include "scene3d/Shape.h"

#include <wx/image.h>

class wxZO3DBillBoardShape : public wxZO3DShape
{
public:
    // The tile grid of scene images: tiles of at most kTileSide texture
    // pixels a side, including a border of kTileBorder pixels.
    static constexpr int kTileSide = 256;
    static constexpr int kTileBorder = 8;

    explicit wxZO3DBillBoardShape(wxZO3DModel* model);
    wxZO3DBillBoardShape(const wxZO3DBillBoardShape& other);
    wxZO3DBillBoardShape& operator=(const wxZO3DBillBoardShape& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DBillBoardShape* Clone() const override;

    virtual int GetColumnCount() const { return m_columns; }
    virtual int GetRowCount() const { return m_rows; }
    virtual void SetColumnCount(int count) { m_columns = count; }
    virtual void SetRowCount(int count) { m_rows = count; }
    // One quad from (x, y) spanning width × height. Unstretched axes repeat
    // the image at one image pixel per scene unit from the top-left corner
    // (the wrap mode must then be repeat). Filters: 1 linear, else nearest;
    // wrap: 1 clamp, else repeat.
    virtual bool AddTile(const wxImage& image, float width, float height, float x, float y, bool stretchX,
                         bool stretchY, int magFilter, int minFilter, int wrapS, int wrapT);
    // The tile grid from (x, y), one scene unit per image pixel: tiles of at
    // most maxWidth × maxHeight texture pixels including a border of that
    // many pixels. False, adding nothing, when a maximum side is twice the
    // border.
    virtual bool SetImage(const wxImage& image, float x, float y, int maxWidth, int maxHeight, int border,
                          int magFilter, int minFilter, int wrapS, int wrapT, int resizeMode);
    // Deletes this shape's old display lists, then takes the other's content.
    virtual wxZO3DBillBoardShape& Assign(const wxZO3DBillBoardShape& other);
    using wxZO3DShape::Assign;
    // The grid's outer corners in world space, top-left first and clockwise;
    // untouched without a model, without tiles, or when the tiles are not a
    // full grid (as with AddTile).
    virtual void GetCorners(wxZO3DVector& c0, wxZO3DVector& c1, wxZO3DVector& c2, wxZO3DVector& c3);

    bool HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                 wxZO3DPrimitive*& primitive) override;
    wxZO3DVector GetCenter(bool firstOnly) override;
    bool Test(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all) override;
    bool Intersects(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                    const wxZO3DVector& q3) override;

private:
    int m_columns = 0;
    int m_rows = 0;
};
