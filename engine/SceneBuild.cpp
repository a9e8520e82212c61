// Primitives drawn on a scene canvas: each kind asks the canvas for its
// model, places it at its depth, colours it and keeps it.
#include "engine/PrimitiveKinds.h"

#include "engine/BuildContext.h"
#include "engine/ModelKeeper.h"
#include "engine/PageImage.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "scene3d/Canvas.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/ScrolledCanvas.h"
#include "scene3d/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace NImageBuilder {

namespace {

const float kMaskedPartDepth = 0.125f;
const wxZO3DColor kPolylineDefault(0.0f, 0.0f, 0.0f, 0.5f);

wxZO3DColor WhiteWithAlphaOf(const CBasicShape& shape)
{
    return wxZO3DColor(1.0f, 1.0f, 1.0f, ColourOfShape(shape).GetAlpha() / 255.0f);
}

// Image, video, clip and pad models: placed, white with the shape's alpha.
wxZO3DModel* FinishImageModel(CBasicShape& shape, wxZO3DCanvas* canvas, wxZO3DModel* model,
                              const wxZO3DMatrix& matrix)
{
    if (!model)
        return nullptr;
    shape.AddModel(model);
    canvas->SetModelMatrix(model, matrix);
    canvas->SetModelColour(model, WhiteWithAlphaOf(shape));
    return model;
}

wxImage IconOfFirstPage(const std::shared_ptr<CZoPageOwner>& owner);

// What a placed clip shows of its first page, and where its top left corner
// lies in the clip's box.
struct SClipPicture
{
    wxImage picture;
    zowx::geom::CPointF origin;
};
SClipPicture PictureOfClip(const std::shared_ptr<CZoMovieClip>& clip);

} // namespace

// ---- Models across frames ---------------------------------------------------------------

std::uint64_t MixSceneKey(std::uint64_t key, std::uint64_t value)
{
    return key ^ (value + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2));
}

std::uint64_t MixSceneKey(std::uint64_t key, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return MixSceneKey(key, bits);
}

namespace {

std::uint64_t MixColour(std::uint64_t key, const CColour& colour)
{
    const std::uint64_t packed =
        (std::uint64_t(colour.GetRed() & 0xFF) << 24) | (std::uint64_t(colour.GetGreen() & 0xFF) << 16) |
        (std::uint64_t(colour.GetBlue() & 0xFF) << 8) | std::uint64_t(colour.GetAlpha() & 0xFF);
    return MixSceneKey(key, packed);
}

// Models hold single-precision positions: coordinates that round to the
// same float give the same model (the size of an item moving without
// resizing can change in its last bits from frame to frame). Gradients are
// placed from the exact coordinates.
bool IsGradientShape(const CBasicShape& shape)
{
    return dynamic_cast<const CFillStyleGrad*>(shape.GetFillStyle().get()) != nullptr;
}

bool SameCoordinate(double a, double b, bool exact)
{
    return exact ? a == b : static_cast<float>(a) == static_cast<float>(b);
}

std::uint64_t MixCoordinate(std::uint64_t key, double value)
{
    return MixSceneKey(key, static_cast<double>(static_cast<float>(value)));
}

std::uint64_t KindKey(const CPrimitive& primitive)
{
    // The type's record stands for the kind: hashing its name costs more
    // than the rest of a key. A kind with two records only misses models it
    // could have taken (taking one compares the types themselves). Never 0,
    // the key of kinds that are always built anew.
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(&typeid(primitive))) | 1u;
}

} // namespace

bool CPrimitive::ReuseModelOf(CPrimitive&, wxZO3DCanvas*, const wxZO3DVector&)
{
    return false;
}

bool CPrimitive::CanHandModelOn(wxZO3DCanvas* canvas) const
{
    return canvas && m_keeper && m_keeper.use_count() == 1 && m_keeper->GetCanvas() == canvas &&
           m_keeper->GetCount() == 1 && !m_keeper->HoldsMask();
}

wxZO3DModel* CPrimitive::TakeModelOf(CPrimitive& previous, wxZO3DCanvas* canvas)
{
    if (!previous.CanHandModelOn(canvas))
        return nullptr;
    // Through a local: the previous primitive may be this one.
    std::shared_ptr<C3DModelKeeper> taken = std::move(previous.m_keeper);
    m_keeper = std::move(taken);
    return m_keeper->GetFirstModel();
}

bool CBasicShape::ReuseModelOf(CPrimitive& previous, wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    if (!previous.CanHandModelOn(canvas))
        return false;
    // Shown again, a kept primitive is the shape it was: comparing it with
    // itself would only read its colours and texts from memory.
    if (&previous != this) {
        if (typeid(previous) != typeid(*this))
            return false;
        const auto& before = static_cast<const CBasicShape&>(previous);
        if (before.IsShown() != IsShown() || before.IsFixedSize() != IsFixedSize() || !HasSameModelAs(before))
            return false;
    }
    wxZO3DModel* model = TakeModelOf(previous, canvas);
    if (!model)
        return false;
    // Left alone where it stands as wanted: the model lies far from what
    // has been read so far, and most shapes of a moving page's frame (the
    // end states of its moves) stand where they stood in the frame before.
    // A fixed-size model is scaled to the zoom after it is placed.
    C3DModelKeeper& keeper = *GetModelKeeper();
    const float at[3] = {offset.GetX(), offset.GetY(), offset.GetZ()};
    if (IsFixedSize() || !keeper.IsPlacedAt(GetMatrix(), at)) {
        canvas->SetModelMatrixInPlane(model, GetModelMatrix(*this, offset));
        // The new matrix has no zoom scaling: scaled again as a new model is.
        RegisterFixedSize(*this, *canvas, model);
        if (!IsFixedSize())
            keeper.SetPlacement(GetMatrix(), at);
    }
    RefreshModel(*canvas, model);
    return true;
}

std::uint64_t CManyPointsShape::GetSceneKey() const
{
    std::uint64_t key = MixSceneKey(KindKey(*this), std::uint64_t(m_points.size()));
    if (!m_points.empty()) {
        for (const size_t i : {size_t(0), m_points.size() / 2, m_points.size() - 1}) {
            key = MixCoordinate(key, m_points[i].anchor.x);
            key = MixCoordinate(key, m_points[i].anchor.y);
        }
    }
    return MixColour(key, ColourOfShape(*this)) | 1u;
}

bool CManyPointsShape::HasSameModelAs(const CBasicShape& other) const
{
    // Every model of a frame is offered here; a shape of this one's own
    // kind needs no search of the class tree.
    const auto* shape = typeid(other) == typeid(*this) ? static_cast<const CManyPointsShape*>(&other)
                                                       : dynamic_cast<const CManyPointsShape*>(&other);
    if (!shape || shape->m_points.size() != m_points.size() ||
        !IsSameFill(GetFillStyle().get(), shape->GetFillStyle().get()))
        return false;
    // A radial gradient is centred on the shape's centre.
    // Solid fills come first: telling two different types apart compares
    // their names.
    const CFillStyle* fill = GetFillStyle().get();
    if (fill && typeid(*fill) != typeid(CFillStyleSolid) && typeid(*fill) == typeid(CFillStyleGradC) &&
        !(GetCentre().x == shape->GetCentre().x && GetCentre().y == shape->GetCentre().y))
        return false;
    // Shapes of one kept list (PointCache.h) share it; lists copied from one
    // another are equal byte for byte, padding included, and equal bytes are
    // equal points.
    static_assert(std::is_trivially_copyable<SShapePoint>::value, "points are compared as bytes");
    if (m_points.empty() || m_points.IsSharedWith(shape->m_points) ||
        std::memcmp(m_points.data(), shape->m_points.data(), sizeof(SShapePoint) * m_points.size()) == 0)
        return true;
    const bool exact = IsGradientShape(*this);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const SShapePoint& a = m_points[i];
        const SShapePoint& b = shape->m_points[i];
        if (a.kind != b.kind || !SameCoordinate(a.anchor.x, b.anchor.x, exact) ||
            !SameCoordinate(a.anchor.y, b.anchor.y, exact))
            return false;
    }
    return true;
}

bool CPolyLine::HasSameModelAs(const CBasicShape& other) const
{
    const auto* line = dynamic_cast<const CPolyLine*>(&other);
    return line && line->m_optionC == m_optionC && line->m_optionD == m_optionD && line->m_optionE == m_optionE &&
           CManyPointsShape::HasSameModelAs(other);
}

std::uint64_t COval::GetSceneKey() const
{
    const std::uint64_t key = MixCoordinate(MixCoordinate(KindKey(*this), m_radii.x), m_radii.y);
    return MixColour(key, ColourOfShape(*this)) | 1u;
}

bool COval::HasSameModelAs(const CBasicShape& other) const
{
    const auto* oval = dynamic_cast<const COval*>(&other);
    const bool exact = IsGradientShape(*this);
    return oval && SameCoordinate(oval->m_radii.x, m_radii.x, exact) &&
           SameCoordinate(oval->m_radii.y, m_radii.y, exact) &&
           IsSameFill(GetFillStyle().get(), oval->GetFillStyle().get());
}

std::uint64_t CLetter::GetSceneKey() const
{
    std::uint64_t key = MixSceneKey(KindKey(*this), std::uint64_t(m_size));
    for (const wxUniChar c : m_text)
        key = MixSceneKey(key, std::uint64_t(c.GetValue()));
    return MixColour(key, ColourOfShape(*this)) | 1u;
}

bool CLetter::HasSameModelAs(const CBasicShape& other) const
{
    const auto* letter = dynamic_cast<const CLetter*>(&other);
    return letter && letter->m_text == m_text && letter->m_size == m_size && letter->m_bold == m_bold &&
           letter->m_italic == m_italic && letter->m_face == m_face && letter->m_background == m_background &&
           ColourOfShape(*letter) == ColourOfShape(*this);
}

wxZO3DMatrix GetModelMatrix(const CBasicShape& shape, const wxZO3DVector& offset)
{
    const zowx::geom::C2DMatrix& m = shape.GetMatrix();
    const auto at = [&m](int row, int column) { return static_cast<float>(m.Get(row, column)); };
    // Rows (m00 m01 0 m02), (m10 m11 0 m12), (0 0 1 0), (m20 m21 0 m22),
    // given column by column.
    const wxZO3DMatrix scene(at(0, 0), at(1, 0), 0.0f, at(2, 0), at(0, 1), at(1, 1), 0.0f, at(2, 1), 0.0f, 0.0f,
                             1.0f, 0.0f, at(0, 2), at(1, 2), 0.0f, at(2, 2));
    // The identity moved by the offset, given whole: this runs for every
    // model on every frame.
    const wxZO3DMatrix translation(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                   offset.GetX(), offset.GetY(), offset.GetZ(), 1.0f);
    return translation.Multiply(scene);
}

void RegisterFixedSize(const CBasicShape& shape, wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    if (!shape.IsFixedSize())
        return;
    if (auto* scrolled = dynamic_cast<wxZO3DScrolledWindowCanvas*>(&canvas))
        scrolled->AddFixedSizeModel(model);
}

// ---- Fills ------------------------------------------------------------------------------

void CPolygonLikeShape::ApplyFill(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    const CFillStyle* fill = GetFillStyle().get();
    if (const auto* solid = dynamic_cast<const CFillStyleSolid*>(fill))
        canvas.SetModelColour(model, solid->GetColour().To3DColor());
    else if (const auto* linear = dynamic_cast<const CFillStyleGradL*>(fill))
        ApplyLinearGradient(*linear, canvas, model);
    else if (const auto* circular = dynamic_cast<const CFillStyleGradC*>(fill))
        ApplyCircularGradient(*circular, canvas, model);
}

namespace {

// Fewer than two stops: one colour (white without any).
bool ColourOfFewStops(const CFillStyleGrad& gradient, wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    if (gradient.GetStops().size() >= 2)
        return false;
    const CColour colour = gradient.GetStops().empty() ? CColour() : gradient.GetStops()[0].colour;
    canvas.SetModelColour(model, colour.To3DColor());
    return true;
}

// Every stop, as the movie's gradient record holds them (a gradient of three
// colours shows all three), in the order of their places.
std::vector<wxZO3DGradientStop> CanvasStops(const CFillStyleGrad& gradient)
{
    std::vector<wxZO3DGradientStop> stops;
    stops.reserve(gradient.GetStops().size());
    for (const SGradientStop& stop : gradient.GetStops())
        stops.push_back({static_cast<float>(std::clamp(stop.position, 0.0, 1.0)), stop.colour.To3DColor()});
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    return stops;
}

} // namespace

void CPolygonLikeShape::ApplyLinearGradient(const CFillStyleGrad& gradient, wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    if (ColourOfFewStops(gradient, canvas, model))
        return;
    const auto* linear = dynamic_cast<const CFillStyleGradL*>(&gradient);
    const double angle = linear ? linear->GetAngle() : 0.0;
    const TExtent extent = GetExtentAlong(angle);
    const double c = std::cos(angle), s = std::sin(angle);
    const wxZO3DVector p1(float(extent.first * c), float(extent.first * s), 0.0f, 1.0f);
    const wxZO3DVector p2(float(extent.second * c), float(extent.second * s), 0.0f, 1.0f);
    canvas.SetModelLinearGradient(model, p1, p2, CanvasStops(gradient));
}

void CPolygonLikeShape::ApplyCircularGradient(const CFillStyleGrad& gradient, wxZO3DCanvas& canvas,
                                              wxZO3DModel* model)
{
    if (ColourOfFewStops(gradient, canvas, model))
        return;
    const TPoint c = GetCentre();
    const double r = GetRadius(c);
    canvas.SetModelCircularGradient(model, wxZO3DVector(float(c.x), float(c.y), 0.0f, 1.0f),
                                    wxZO3DVector(float(c.x + r), float(c.y), 0.0f, 1.0f), CanvasStops(gradient));
}

void CPolygonLikeShape::ApplyLineWidth(wxZO3DModel* model)
{
    if (GetFillStyle())
        model->SetUserFloat(static_cast<float>(GetFillStyle()->GetStrokeWidth()));
}

// ---- Masks --------------------------------------------------------------------------------

wxZO3DModel* CBasicShape::BuildMaskModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    wxZO3DModel* q = GetFirstModel();
    if (!q || !canvas)
        return nullptr;
    q->UpdateWorldMatrices();
    const float z0 = q->GetCenter(true).GetZ();
    const wxZO3DMatrix m0(q->GetMatrix());
    wxZO3DMatrix depth;
    depth.SetTranslation(wxZO3DVector(0.0f, 0.0f, offset.GetZ() - z0, 1.0f));
    canvas->SetModelMatrix(q, m0.Multiply(depth));
    static const wxZO3DMatrix inside;
    static const wxZO3DMatrix outsideShown(kMaskedPartDepth);
    static const wxZO3DMatrix outsideHidden(0.0f);
    canvas->SetModelMaskMode(q, inside, GetOptionB() ? outsideShown : outsideHidden, GetOptionA());
    GetModelKeeper()->SetHoldsMask();
    wxZO3DModel* clone = canvas->CloneModel(q);
    if (clone)
        canvas->SetModelMatrix(clone, m0);
    return clone;
}

wxZO3DModel* CEndOfMask::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    wxZO3DModel* model = m_mask ? m_mask->BuildMaskModel(canvas, offset) : nullptr;
    AddModel(model);
    return model;
}

// ---- Shapes ---------------------------------------------------------------------------------

wxZO3DModel* COval::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    const float rx = static_cast<float>(m_radii.x), ry = static_cast<float>(m_radii.y);
    wxZO3DModel* model = canvas->CreateEllipse(-rx, -ry, 2.0f * rx, 2.0f * ry, 0.0f);
    if (!model)
        return nullptr;
    AddModel(model);
    ApplyFill(*canvas, model);
    canvas->SetModelMatrix(model, GetModelMatrix(*this, offset));
    return model;
}

wxZO3DModel* CManyPointsShape::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    // The canvas copies the points: one block holds them all for the call,
    // instead of an allocation for each. The thread's block serves again
    // once the call is over, unless the canvas kept a point of it.
    thread_local std::shared_ptr<std::vector<wxZO3DVector>> kept;
    if (!kept || kept.use_count() != 1)
        kept = std::make_shared<std::vector<wxZO3DVector>>();
    const std::shared_ptr<std::vector<wxZO3DVector>> block = kept;
    if (block->size() < m_points.size())
        block->resize(m_points.size());
    TVertices vertices;
    vertices.reserve(m_points.size());
    for (const SShapePoint& point : m_points) {
        if (point.kind == kPointBreak)
            continue;
        wxZO3DVector& vertex = (*block)[vertices.size()];
        vertex.Set(float(point.anchor.x), float(point.anchor.y), 0.0f, 1.0f);
        vertex.SetFlag(point.kind == kPointMarked ? 1 : 0);
        vertices.emplace_back(block, &vertex);
    }
    wxZO3DModel* model = CreateCanvasModel(*canvas, vertices);
    if (!model)
        return nullptr;
    AddModel(model);
    canvas->SetModelMatrix(model, GetModelMatrix(*this, offset));
    RegisterFixedSize(*this, *canvas, model);
    FinishModel(*canvas, model);
    return model;
}

wxZO3DModel* CConvexPolygon::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    return canvas.CreatePolygon(vertices);
}

wxZO3DModel* CTriangleFan::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    return canvas.CreateTriangleFan(vertices);
}

wxZO3DModel* CLineList::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    return canvas.CreateLineList(vertices);
}

wxZO3DModel* CLineStrip::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    return canvas.CreateLineStrip(vertices);
}

// A path is a line of its line width in colour 0, open or closed, as the
// movie strokes it; filling it would show an open V as a triangle.
wxZO3DModel* CBezierStrip::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    return canvas.CreateLineStrip(vertices);
}

wxZO3DModel* CQStrip::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    if (vertices.size() % 2 == 0)
        return canvas.CreateQuadStrip(vertices);
    if (vertices.size() == 3)
        return canvas.CreatePolygon(vertices);
    return canvas.CreateTriangleStrip(vertices);
}

void CConvexPolygon::FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    ApplyFill(canvas, model);
}

void CTriangleFan::FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    ApplyFill(canvas, model);
}

void CQStrip::FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    ApplyFill(canvas, model);
}

void CLineList::FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    ApplyFill(canvas, model);
    ApplyLineWidth(model);
}

namespace {

// Strokes keep their width on screen while the view zooms.
void FollowZoom(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    const auto* scrolled = dynamic_cast<const wxZO3DScrolledWindowCanvas*>(&canvas);
    model->m_zoomFactor = scrolled ? scrolled->GetZoom() : 1.0f;
    model->m_followsZoom = true;
}

// Strokes show the area the movie fills for them (BuildThickLineOutline),
// smoothed at its edges as players smooth it.
void DrawAsFilledOutline(wxZO3DModel* model)
{
    for (const auto& shape : model->GetShapes())
        if (shape)
            for (const auto& primitive : shape->GetPrimitives())
                if (auto* strip = dynamic_cast<wxZO3DLineStripPrimitive*>(primitive.get()))
                    strip->AddFlags(wxZO3DLineStripPrimitive::kFilledOutline);
}

} // namespace

void CLineStrip::FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    ApplyLineWidth(model);
    ApplyFill(canvas, model);
    FollowZoom(canvas, model);
    DrawAsFilledOutline(model);
}

void CLineStrip::RefreshModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    FollowZoom(canvas, model);
}

void CBezierStrip::RefreshModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    FollowZoom(canvas, model);
}

void CBezierStrip::FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model)
{
    ApplyLineWidth(model);
    ApplyFill(canvas, model);
    FollowZoom(canvas, model);
    DrawAsFilledOutline(model);
}

wxZO3DModel* CPolyLine::CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices)
{
    const auto* solid = dynamic_cast<const CFillStyleSolid*>(GetFillStyle().get());
    const wxZO3DColor colour = solid ? solid->GetColour().To3DColor() : kPolylineDefault;
    return canvas.CreatePolylineShape(vertices, colour, m_optionC, m_optionD, m_optionE, 1.0f, 1, 0xFFFF);
}

// ---- Pictures and text --------------------------------------------------------------------------

wxZO3DModel* CImage::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    wxZO3DModel* model = canvas->AddImageModel(m_image, 1, 0, IsFixedSize());
    if (!FinishImageModel(*this, canvas, model, GetModelMatrix(*this, offset)))
        return nullptr;
    RegisterFixedSize(*this, *canvas, model);
    return model;
}

wxZO3DModel* CTileImage::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    wxZO3DModel* model = canvas->AddImageBillboard(m_image, float(m_tileArea.x), float(m_tileArea.y), false, false,
                                                   1, 0, false);
    return FinishImageModel(*this, canvas, model, GetModelMatrix(*this, offset));
}

wxZO3DModel* CVideo::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    const wxImage icon = GetIconImage();
    if (!icon.IsOk())
        return nullptr;
    const zowx::geom::CPointF natural = m_item ? m_item->GetOriginalSize() : zowx::geom::CPointF(100.0, 100.0);
    wxZO3DMatrix scale;
    scale.SetScaling(wxZO3DVector(float(natural.x / std::max(icon.GetWidth(), 1)),
                                  float(natural.y / std::max(icon.GetHeight(), 1)), 1.0f, 1.0f));
    wxZO3DModel* model = canvas->AddImageModel(icon, 1, 0, false);
    return FinishImageModel(*this, canvas, model, GetModelMatrix(*this, offset).Multiply(scale));
}

namespace {

// Clips and pads show the icon of their first page.
wxZO3DModel* BuildIconModel(CBasicShape& shape, const wxImage& icon, wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    shape.BindCanvas(canvas);
    if (!icon.IsOk())
        return nullptr;
    return FinishImageModel(shape, canvas, canvas->AddImageModel(icon, 1, 0, false), GetModelMatrix(shape, offset));
}

} // namespace

wxZO3DModel* CMovieClip::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    const SClipPicture shown = PictureOfClip(m_clip);
    if (!shown.picture.IsOk())
        return nullptr;
    wxZO3DMatrix move;
    move.SetTranslation(wxZO3DVector(float(shown.origin.x), float(shown.origin.y), 0.0f, 1.0f));
    return FinishImageModel(*this, canvas, canvas->AddImageModel(shown.picture, 1, 0, false),
                            GetModelMatrix(*this, offset).Multiply(move));
}

wxZO3DModel* CDrawingPad::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    return BuildIconModel(*this, GetIconImage(), canvas, offset);
}

wxImage CMovieClip::GetIconImage() const
{
    return IconOfFirstPage(m_clip);
}

wxImage CDrawingPad::GetIconImage() const
{
    return IconOfFirstPage(m_pad);
}

wxZO3DModel* CLetter::BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset)
{
    BindCanvas(canvas);
    wxZO3DModel* model = canvas->CreateTextBillboard(MakeFont(), ColourOfShape(*this).To3DColor(), m_text,
                                                     CColour::FromPacked(m_background).To3DColor());
    if (!model)
        return nullptr;
    AddModel(model);
    canvas->SetModelMatrix(model, GetModelMatrix(*this, offset));
    RegisterFixedSize(*this, *canvas, model);
    return model;
}

namespace {

// The page owners whose icon is being drawn: a clip placed in itself, even
// through others, shows no icon inside its own.
std::set<const void*>& OwnersBeingDrawn()
{
    static std::set<const void*> owners;
    return owners;
}

wxImage IconOfFirstPage(const std::shared_ptr<CZoPageOwner>& owner)
{
    const std::shared_ptr<CZoPage> page = owner ? owner->GetPage(0) : nullptr;
    if (!page)
        return wxImage();
    const wxImage* icon = page->GetIcon();
    if (icon && icon->IsOk())
        return *icon;
    if (!OwnersBeingDrawn().insert(owner.get()).second)
        return wxImage();
    const ZoPageSize size = owner->GetPageSize();
    RenderPageThumbnail(owner, zowx::geom::CPointF(size.first, size.second), nullptr, page, true);
    OwnersBeingDrawn().erase(owner.get());
    icon = page->GetIcon();
    return icon ? *icon : wxImage();
}

// Room around the items' boxes for their edges and for smoothing.
constexpr double kContentMargin = 2.0;

// The clip's box with the boxes of its first page's items, in whole units.
zowx::geom::CRectF ContentBox(const CZoPageOwner& owner, const CZoPage& page)
{
    const ZoPageSize size = owner.GetPageSize();
    double left = 0.0, top = 0.0, right = size.first, bottom = size.second;
    for (const auto& item : *page.GetItems()) {
        const auto* geometry = dynamic_cast<const IZoGeometry*>(item.get());
        if (!geometry)
            continue;
        const zowx::geom::CRectF box = geometry->GetBoundingRect();
        const double grow =
            std::max(item->GetDouble(NPropId::kEdgeWidth), item->GetDouble(NPropId::kLineWidth)) / 2.0 + kContentMargin;
        left = std::min(left, box.origin.x - grow);
        top = std::min(top, box.origin.y - grow);
        right = std::max(right, box.origin.x + box.size.x + grow);
        bottom = std::max(bottom, box.origin.y + box.size.y + grow);
    }
    left = std::floor(left);
    top = std::floor(top);
    return zowx::geom::CRectF(zowx::geom::CPointF(left, top),
                              zowx::geom::CPointF(std::ceil(right) - left, std::ceil(bottom) - top));
}

// The whole first page of a clip drawn once for every icon it has: an edit
// of the page drops the icon, and the next picture is drawn for the new one.
struct SWholePage
{
    std::weak_ptr<CZoPage> page;
    wxImage icon;
    SClipPicture shown;
};

SClipPicture PictureOfClip(const std::shared_ptr<CZoMovieClip>& clip)
{
    // Content beyond the box shows as the movie plays it, unless the clip
    // masks it.
    const wxImage icon = IconOfFirstPage(clip);
    if (!icon.IsOk() || clip->GetBool(NPropId::kMaskOutside))
        return {icon, zowx::geom::CPointF(0.0, 0.0)};
    const std::shared_ptr<CZoPage> page = clip->GetPage(0);
    static std::vector<SWholePage> drawn;
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [](const SWholePage& d) { return d.page.expired(); }),
                drawn.end());
    for (const SWholePage& d : drawn)
        if (d.page.lock() == page && d.icon.IsSameAs(icon))
            return d.shown;
    const zowx::geom::CRectF box = ContentBox(*clip, *page);
    const ZoPageSize size = clip->GetPageSize();
    SClipPicture shown{icon, zowx::geom::CPointF(0.0, 0.0)};
    // Nothing beyond the box: the icon is the picture.
    if (box.origin.x < 0.0 || box.origin.y < 0.0 || box.size.x > size.first || box.size.y > size.second) {
        if (!OwnersBeingDrawn().insert(clip.get()).second)
            return shown;
        wxImage whole;
        RenderPageToImage(whole, nullptr, box.size, true, box.origin.x, box.origin.y, clip, page);
        OwnersBeingDrawn().erase(clip.get());
        if (whole.IsOk())
            shown = {whole, box.origin};
    }
    auto same = std::find_if(drawn.begin(), drawn.end(), [&](const SWholePage& d) { return d.page.lock() == page; });
    if (same == drawn.end())
        same = drawn.insert(drawn.end(), SWholePage{page, icon, shown});
    else
        *same = SWholePage{page, icon, shown};
    return shown;
}

} // namespace

} // namespace NImageBuilder
