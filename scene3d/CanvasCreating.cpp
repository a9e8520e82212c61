// The models the canvas builds: from shapes, primitives, images, text, point lists and ellipses.

#include "scene3d/Canvas.h"

#include "scene3d/BillBoardShape.h"
#include "scene3d/Model.h"
#include "scene3d/PolygonShape.h"
#include "scene3d/Primitive.h"
#include "scene3d/Shape.h"
#include "scene3d/TextShape.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

// The corners of an ellipse: a circle of diameter 1 about the origin, in
// steps of 2 degrees.
constexpr int kEllipseCorners = 180;

// The corners' (x, y), worked out once: the sines and cosines were the
// largest cost of making an ellipse, and every ellipse needs the same ones.
const std::array<std::array<float, 2>, kEllipseCorners>& UnitCircle()
{
    // Being a function-local static, the table is filled on the first call only, and the language
    // makes that safe when threads race to it. Later calls return a reference to the same array,
    // so callers must not expect a copy of their own.
    static const auto corners = [] {
        std::array<std::array<float, 2>, kEllipseCorners> points{};
        for (int i = 0; i < kEllipseCorners; ++i) {
            // The factor is 2 degrees in radians. Corner 0 is (0.5, 0), corner 45 is about (0,
            // 0.5), and the last, 179, stops at 358 degrees, so the first corner is not repeated
            // at the end.
            const double angle = i * 0.03490658503988659;
            points[size_t(i)] = {float(std::cos(angle) * 0.5), float(std::sin(angle) * 0.5)};
        }
        return points;
    }();
    return corners;
}

} // namespace

// Takes ownership of the shape in every case: with no root to attach to, the shape is deleted and
// null comes back, so the caller must not touch its pointer afterwards. The returned model belongs
// to the root's list of children, and the caller only borrows it.
wxZO3DModel* wxZO3DCanvas::AddShape(wxZO3DShape* shape)
{
    std::shared_ptr<wxZO3DShape> owned(shape);
    if (!owned || !m_root)
        return nullptr;
    auto model = std::make_shared<wxZO3DModel>(m_world.get(), m_root);
    // The creators below build their shapes with a null model, because the model is made only
    // here; this line joins the two.
    owned->SetModel(model.get());
    owned->AddFlags(wxZO3DShape::kLightingOff);
    owned->SetCulling(false);
    model->GetShapes().push_back(owned);
    m_root->GetChildren().push_back(model);
    QueueCompilation(model.get());
    return model.get();
}

// The counterpart of AddShape for a bare primitive: it makes the shape in between as well. The
// primitive is owned from the first line on, so it is also freed on the early return.
wxZO3DModel* wxZO3DCanvas::AddPrimitiveModel(const PointList& points, wxZO3DPrimitive* primitive)
{
    std::shared_ptr<wxZO3DPrimitive> owned(primitive);
    if (!owned || !m_root)
        return nullptr;
    auto model = std::make_shared<wxZO3DModel>(m_world.get(), m_root);
    auto shape = std::make_shared<wxZO3DShape>(model.get());
    shape->AddFlags(wxZO3DShape::kLightingOff);
    shape->SetCulling(false);
    owned->SetShape(shape.get());
    owned->SetSharedVertices(points);
    shape->GetPrimitives().push_back(owned);
    model->GetShapes().push_back(shape);
    m_root->GetChildren().push_back(model);
    QueueCompilation(model.get());
    return model.get();
}

wxZO3DModel* wxZO3DCanvas::AddImageBillboard(const wxImage& image, float width, float height, bool option1,
                                             bool option2, int magFilter, int minFilter, bool centred)
{
    // wxImage must not be asked for its size when it holds no picture, so an invalid image gets
    // the offset 0, 0. A centred image of 100 by 40 pixels gets -50, -20, taken from the image's
    // own size and not from width and height.
    const bool ok = image.IsOk();
    const float x = centred && ok ? -float(image.GetWidth()) / 2 : 0.0f;
    const float y = centred && ok ? -float(image.GetHeight()) / 2 : 0.0f;
    auto* shape = new wxZO3DBillBoardShape(nullptr);
    shape->AddTile(image, width, height, x, y, option1, option2, magFilter, minFilter, wxZO3DTexture::kWrapRepeat,
                   wxZO3DTexture::kWrapRepeat);
    wxZO3DModel* model = AddShape(shape);
    // AddShape returns null when there is no root, and a null model must not get into the pending
    // uploads.
    if (model)
        m_pendingUploads.insert(model);
    return model;
}

// Looks for the shape in three places, cheapest first: a live shape of this canvas, the cache
// shared through wxZO3DCacheShapeOperator, and finally a new billboard built from the image.
wxZO3DModel* wxZO3DCanvas::AddImageModel(const wxImage& image, int magFilter, int minFilter, bool centred)
{
    if (!image.IsOk() || !m_root)
        return nullptr;
    auto model = std::make_shared<wxZO3DModel>(m_world.get(), m_root);
    std::shared_ptr<wxZO3DShape> shape;
    // The map refers to shapes weakly, so an entry can outlast its shape. When lock() gives
    // nothing, the search goes on as if the image had not been found.
    auto entry = m_imageMap.find(image);
    if (entry != m_imageMap.end())
        if (auto live = entry->second.lock()) {
            shape = live->CloneForModel(model.get());
            // The shared textures are built by the upload queued for the
            // model they came from; that model can leave the scene before
            // the canvas could draw (a page built again while its window
            // is not on screen yet), and its upload goes with it.
            if (shape->HasTexturesToBuild())
                m_pendingUploads.insert(model.get());
        }
    if (!shape) {
        shape = wxZO3DCacheShapeOperator::Get().Find(image);
        if (shape) {
            shape->SetModel(model.get());
        } else {
            auto billboard = std::make_shared<wxZO3DBillBoardShape>(model.get());
            const float x = centred ? -float(image.GetWidth()) / 2 : 0.0f;
            const float y = centred ? -float(image.GetHeight()) / 2 : 0.0f;
            const int side = wxZO3DBillBoardShape::kTileSide;
            // A failure here leaves no trace: the model is not yet in the root, the image map or
            // the pending uploads, and it is freed on return.
            if (!billboard->SetImage(image, x, y, side, side, wxZO3DBillBoardShape::kTileBorder, magFilter,
                                     minFilter, wxZO3DTexture::kWrapFade, wxZO3DTexture::kWrapFade,
                                     wxZO3DTexture::kResizePad))
                return nullptr;
            shape = billboard;
        }
        m_pendingUploads.insert(model.get());
    }
    m_imageMap.emplace(image, shape);
    // The cache gets a clone tied to no model, since this model may be deleted while the cached
    // shape is still there.
    wxZO3DCacheShapeOperator::Get().Add(image, shape->CloneFor(nullptr));
    // Set here, after the branches have met, so that cloned, cached and new shapes all end up with
    // the same state.
    shape->AddFlags(wxZO3DShape::kLightingOff);
    shape->SetCulling(false);
    model->GetShapes().push_back(shape);
    m_root->GetChildren().push_back(model);
    QueueCompilation(model.get());
    return model.get();
}

wxZO3DModel* wxZO3DCanvas::CreateTriangulatedPolygon(const PointList& points)
{
    auto* shape = new wxZO3DPolygonShape(nullptr);
    shape->AddPolygon(points, false);
    return AddShape(shape);
}

// Differs from CreateTriangulatedPolygon only in the flag, which keeps the points together as one
// polygon primitive, the form that CreateEllipse builds by hand.
wxZO3DModel* wxZO3DCanvas::CreatePolygon(const PointList& points)
{
    auto* shape = new wxZO3DPolygonShape(nullptr);
    shape->AddPolygon(points, true);
    return AddShape(shape);
}

wxZO3DModel* wxZO3DCanvas::CreateQuad(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3,
                                      const wxZO3DVector& p4)
{
    auto* shape = new wxZO3DPolygonShape(nullptr);
    shape->AddQuad(p1, p2, p3, p4);
    return AddShape(shape);
}

wxZO3DModel* wxZO3DCanvas::CreateTriangle(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3)
{
    auto* shape = new wxZO3DPolygonShape(nullptr);
    shape->AddTriangle(p1, p2, p3);
    return AddShape(shape);
}

// This and the next four creators differ only in the primitive they choose. Each primitive starts
// without a shape, and AddPrimitiveModel gives it one and takes ownership.
wxZO3DModel* wxZO3DCanvas::CreateTriangleStrip(const PointList& points)
{
    return AddPrimitiveModel(points, new wxZO3DTriangleStripPrimitive(nullptr));
}

wxZO3DModel* wxZO3DCanvas::CreateQuadStrip(const PointList& points)
{
    return AddPrimitiveModel(points, new wxZO3DQuadStripPrimitive(nullptr));
}

wxZO3DModel* wxZO3DCanvas::CreateTriangleFan(const PointList& points)
{
    return AddPrimitiveModel(points, new wxZO3DTriangleFanPrimitive(nullptr));
}

wxZO3DModel* wxZO3DCanvas::CreateLineList(const PointList& points)
{
    return AddPrimitiveModel(points, new wxZO3DLineListPrimitive(nullptr));
}

wxZO3DModel* wxZO3DCanvas::CreateLineStrip(const PointList& points)
{
    return AddPrimitiveModel(points, new wxZO3DLineStripPrimitive(nullptr));
}

wxZO3DModel* wxZO3DCanvas::CreateTessellatedPolygon(const PointList& points)
{
    auto* shape = new wxZO3DMultiPolygonShape(nullptr);
    shape->SetContours(points);
    return AddShape(shape);
}

// x and y are a corner of the bounding box, not the centre. With x 10, y 20, width 40 and height
// 20 the centre is (30, 30), corner 0 lands on (50, 30) and corner 45 on (30, 40), all at z =
// depth.
wxZO3DModel* wxZO3DCanvas::CreateEllipse(float x, float y, float width, float height, float depth)
{
    wxZO3DMatrix translation, scaling;
    translation.SetTranslation(wxZO3DVector(x + width * 0.5f, y + height * 0.5f, depth, 1.0f));
    scaling.SetScaling(wxZO3DVector(width, height, 1.0f, 1.0f));
    // The corners have to be scaled about the origin first and moved afterwards; in the other
    // order the centre would be scaled too.
    const wxZO3DMatrix e = translation.Multiply(scaling);
    // What CreatePolygon makes of the 180 points, without a shared copy of each.
    auto* shape = new wxZO3DPolygonShape(nullptr);
    auto polygon = std::make_shared<wxZO3DPolygonPrimitive>(shape);
    auto& vertices = polygon->GetVertices();
    vertices.reserve(kEllipseCorners);
    for (const auto& corner : UnitCircle())
        vertices.emplace_back(e.Transform(wxZO3DVector(corner[0], corner[1], 0.0f, 1.0f)));
    shape->GetPrimitives().push_back(polygon);
    return AddShape(shape);
}

wxZO3DModel* wxZO3DCanvas::CreateTextBillboard(const wxZO3DFont& font, const wxZO3DColor& textColour,
                                               const wxString& text, const wxZO3DColor& background)
{
    auto* shape = new wxZO3DTextBillBoardShape(nullptr);
    shape->SetText(font, textColour, text, background);
    return AddShape(shape);
}

// Passes a background whose four components, alpha included, are zero.
wxZO3DModel* wxZO3DCanvas::CreateBlackTextBillboard(const wxZO3DFont& font, const wxZO3DColor& textColour,
                                                    const wxString& text)
{
    return CreateTextBillboard(font, textColour, text, wxZO3DColor(0, 0, 0, 0));
}

wxZO3DModel* wxZO3DCanvas::CreateTextOutline(const wxZO3DFont& font, const wxZO3DColor& fill, const wxString& text)
{
    auto* shape = new wxZO3DTextPolygonShape(nullptr);
    shape->SetText(font, fill, text);
    return AddShape(shape);
}

wxZO3DModel* wxZO3DCanvas::CreatePolylineShape(const PointList& points, const wxZO3DColor& colour, bool closed,
                                               bool connected, bool smooth, float width, int stippleFactor,
                                               int stipplePattern)
{
    auto* shape = new wxZO3DShape(nullptr);
    auto line = std::make_shared<wxZO3DPolylinePrimitive>(shape);
    line->GetVertices().reserve(points.size());
    // Null entries are skipped, so the line can have fewer vertices than the list has points; the
    // reserved size is only an upper bound.
    for (const auto& point : points)
        if (point)
            line->GetVertices().emplace_back(*point);
    line->SetColour(colour);
    if (closed)
        line->AddFlags(kPolylineClosed);
    // The flag has the opposite sense of the parameter: it is set when the points are not to be
    // joined into one line. It is independent of the closed flag, and both can be set.
    if (!connected)
        line->AddFlags(kPolylineSegments);
    if (smooth)
        line->AddFlags(kPolylineSmooth);
    line->SetWidth(width);
    line->SetStippleFactor(stippleFactor);
    // Only the low 16 bits count, the size of an OpenGL stipple pattern: 0x1F0F0 becomes 0xF0F0,
    // and -1 becomes 0xFFFF, a solid line.
    line->SetStipplePattern(std::uint16_t(stipplePattern & 0xFFFF));
    shape->GetPrimitives().push_back(line);
    return AddShape(shape);
}
