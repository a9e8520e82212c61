// What the publisher records for one item in one frame: the export object that
// shows it and how it is placed (transform, alpha, blur, mask links, name,
// actions). The engine's primitives fill the fields they know.
#pragma once

#include "foundation/geom/Geometry.h"
#include "swfexport/objects/zoSwfObject.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CZoObj;

// An affine transform of floats, row by row; points are column vectors
// (x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12), translation in twips.
struct SMatrix33f
{
    float m[3][3];

    SMatrix33f() { SetIdentity(); }
    void SetIdentity();
    void CopyFrom(const SMatrix33f& other) { *this = other; }
    // This matrix becomes this x g (g acts on a point first).
    void Multiply(const SMatrix33f& g);
    zowx::geom::C2DMatrix ToDoubleMatrix() const;
    // The kit's placement matrix with the same terms.
    transform::FSCoordTransform ToCoordTransform() const;
    static SMatrix33f Translation(float dx, float dy);
    bool operator==(const SMatrix33f& other) const;
    bool operator!=(const SMatrix33f& other) const { return !(*this == other); }
};

// An axis-parallel rectangle of doubles: origin and size.
struct SDoubleRect
{
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

struct SItemExportState
{
    std::shared_ptr<zoSwfObject> object;
    SMatrix33f transform;
    int alpha = 255;
    int depth = 0;
    bool removed = false;
    // For a mask: the masked state exported last; its depth is the clip depth.
    std::weak_ptr<SItemExportState> maskLink;
    std::vector<std::weak_ptr<SItemExportState>> maskedBy;
    bool optionA = false;
    bool namedInstance = false;
    SBlurSettings blur;
    wxString instanceName;
    bool isMask = false;
    bool masked = false;
    // The item the state's primitive was built from. The primitive itself is
    // not kept: a page's primitives go once its frames are exported.
    std::weak_ptr<CZoObj> sourceItem;
    std::shared_ptr<std::vector<std::shared_ptr<CZoObj>>> actions;
    // The name of the page that shows the state, for the script report;
    // shared by the page's states.
    std::shared_ptr<const wxString> pageName;

    // The smallest axis-parallel rectangle around the object's bounds under the
    // state's transform; sizes are never negative.
    SDoubleRect GetTransformedBounds() const;
};

using SItemExportStatePtr = std::shared_ptr<SItemExportState>;
