// The concrete primitive kinds and the functions that make them from model
// items: mask markers, sounds, images, tiled images, videos, placed clips and
// pads, letters and dynamic texts, ovals, and the point kinds (polygons,
// strips, fans, line lists and editor polylines).
#pragma once

#include "engine/PageImage.h"
#include "engine/Primitive.h"
#include "scene3d/TextShape.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>

class CZoDocRoot;
class CZoDrawingPad;
class zoSwfFont;
class CZoDrawingPadItem;
class CZoPageOwner;
class CZoMovieClip;
class CZoTextItem;
class CZoVideoItem;

namespace NImageBuilder {

class CExportContext;

class CNullPrimitive : public CPrimitive
{
public:
    CNullPrimitive() : CPrimitive(TObjectWeakPtr()) {}
    TPtr Clone() const override { return std::make_shared<CNullPrimitive>(*this); }
    void FeedDigest(SSha256Context& context) override;
};

// Closes the mask group that its mask shape opened.
class CEndOfMask final : public CPrimitive, public zowx::geom::CPSRTypeKeeper
{
public:
    explicit CEndOfMask(const std::shared_ptr<CBasicShape>& mask) : CPrimitive(TObjectWeakPtr()), m_mask(mask) {}
    TPtr Clone() const override { return std::make_shared<CEndOfMask>(*this); }
    const CEndOfMask* AsEndOfMask() const override { return this; }
    void FeedDigest(SSha256Context& context) override;
    // The stencil model of its mask shape.
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    const std::shared_ptr<CBasicShape>& GetMaskShape() const { return m_mask; }
    void SetMaskShape(const std::shared_ptr<CBasicShape>& mask) { m_mask = mask; }

private:
    std::shared_ptr<CBasicShape> m_mask;
};

// Sounds are published from their items; their primitives mark their place.
class CSound : public CPrimitive, public zowx::geom::CPSRTypeKeeper
{
public:
    explicit CSound(const TObjectPtr& source) : CPrimitive(source) {}
    TPtr Clone() const override { return std::make_shared<CSound>(*this); }
};

class CVirtualSound : public CPrimitive, public zowx::geom::CPSRTypeKeeper
{
public:
    explicit CVirtualSound(const TObjectPtr& source) : CPrimitive(source) {}
    TPtr Clone() const override { return std::make_shared<CVirtualSound>(*this); }
};

class CImage : public CBasicShape
{
public:
    explicit CImage(const TObjectPtr& source) : CBasicShape(source) {}
    TPtr Clone() const override { return std::make_shared<CImage>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    // The picture's digest through the export context's cache.
    void FeedDigest(SSha256Context& context) override;
    void FillExportRecord(const std::shared_ptr<SItemExportState>& record) override;
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    const wxImage& GetImage() const { return m_image; }
    void SetImage(const wxImage& image) { m_image = image; }

private:
    wxImage m_image;
};

class CTileImage : public CBasicShape
{
public:
    explicit CTileImage(const TObjectPtr& source) : CBasicShape(source) {}
    TPtr Clone() const override { return std::make_shared<CTileImage>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    void FeedDigest(SSha256Context& context) override;
    void FillExportRecord(const std::shared_ptr<SItemExportState>& record) override;
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    const wxImage& GetImage() const { return m_image; }
    void SetImage(const wxImage& image) { m_image = image; }
    const TPoint& GetTileArea() const { return m_tileArea; }
    void SetTileArea(const TPoint& area) { m_tileArea = area; }

private:
    wxImage m_image;
    TPoint m_tileArea;
};

class CVideo : public CBasicShape
{
public:
    explicit CVideo(const std::shared_ptr<CZoVideoItem>& item);
    TPtr Clone() const override { return std::make_shared<CVideo>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    void FeedDigest(SSha256Context& context) override;
    void FillExportRecord(const std::shared_ptr<SItemExportState>& record) override;
    // The placeholder picture stretched over the video's natural size.
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    const std::shared_ptr<CZoVideoItem>& GetVideoItem() const { return m_item; }
    // The fixed video placeholder picture.
    virtual wxImage GetIconImage() const;

private:
    std::shared_ptr<CZoVideoItem> m_item;
};

// A placed library clip: the source is the placement (or a move unit of it),
// from which the clip is found again whenever the source changes; a source
// without a placement keeps the clip found before.
class CMovieClip : public CBasicShape
{
public:
    explicit CMovieClip(const TObjectPtr& item);
    TPtr Clone() const override { return std::make_shared<CMovieClip>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    void FeedDigest(SSha256Context& context) override;
    void FillExportRecord(const std::shared_ptr<SItemExportState>& record) override;
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    void SetSource(const TObjectWeakPtr& source) override;
    // The icon of the clip's first page, rendered first when it has none;
    // invalid without pages, and while the clip's own icon is being drawn.
    virtual wxImage GetIconImage() const;
    const std::shared_ptr<CZoMovieClip>& GetLibraryClip() const { return m_clip; }

private:
    void ResolveLibraryClip();

    std::shared_ptr<CZoMovieClip> m_clip;
};

class CDrawingPad : public CBasicShape
{
public:
    explicit CDrawingPad(const TObjectPtr& item);
    TPtr Clone() const override { return std::make_shared<CDrawingPad>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    void FeedDigest(SSha256Context& context) override;
    void FillExportRecord(const std::shared_ptr<SItemExportState>& record) override;
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    void SetSource(const TObjectWeakPtr& source) override;
    virtual wxImage GetIconImage() const;
    const std::shared_ptr<CZoDrawingPad>& GetLibraryPad() const { return m_pad; }

private:
    void ResolveLibraryPad();

    std::shared_ptr<CZoDrawingPad> m_pad;
};

class CLetter : public CBasicShape
{
public:
    // A space for an empty text.
    static constexpr int kNoCharacter = 32;

    explicit CLetter(const TObjectPtr& source) : CBasicShape(source) {}
    TPtr Clone() const override { return std::make_shared<CLetter>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    void FeedDigest(SSha256Context& context) override;
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    void SetTransformMatrix(const TMatrix& matrix) override { SetMatrix(matrix); }

    // The first UTF-16 unit of the text (a character beyond U+FFFF gives its
    // high surrogate); 32 when the text is empty or starts with 0.
    virtual int GetCharacter() const;
    virtual void SetCharacter(int character);
    // Width and height of the text in the letter's font, through the font
    // layer (no display).
    virtual wxSize GetTextExtent() const;
    // The matrix times the map of the unit square centred on the origin
    // onto the text box (0, 0)-(width, height).
    virtual TMatrix GetBoxMatrix() const;
    virtual void SetBackgroundColour(std::uint32_t packed) { m_background = packed; }

    // RoundToInt(points per pixel x size): the point size a font of the
    // letter's size has on this display.
    int GetFontPointSize() const;
    // The canvas font: that point size at this display's resolution.
    wxZO3DFont MakeFont() const;

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    int GetSize() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }
    void SetStyle(bool bold, bool italic)
    {
        m_bold = bold;
        m_italic = italic;
    }
    const wxString& GetFace() const { return m_face; }
    void SetFace(const wxString& face) { m_face = face; }
    std::uint32_t GetBackgroundColour() const { return m_background; }
    std::uint64_t GetSceneKey() const override;
    bool HasSameModelAs(const CBasicShape& other) const override;

private:
    wxString m_text;
    int m_size = 0;
    bool m_bold = false;
    bool m_italic = false;
    wxString m_face;
    std::uint32_t m_background = 0;
};

class CDynamicText : public CLetter
{
public:
    explicit CDynamicText(const TObjectPtr& source) : CLetter(source) {}
    TPtr Clone() const override { return std::make_shared<CDynamicText>(*this); }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    void FeedDigest(SSha256Context& context) override;
    // Only moved and scaled: the field is never turned or sheared.
    void WriteExportMatrix(SItemExportState& record) const override;
    const wxString& GetVariableName() const { return m_variable; }
    void SetVariableName(const wxString& name) { m_variable = name; }
    const TPoint& GetFieldSize() const { return m_fieldSize; }
    void SetFieldSize(const TPoint& size) { m_fieldSize = size; }
    const TPoint& GetNaturalSize() const { return m_naturalSize; }
    void SetNaturalSize(const TPoint& size) { m_naturalSize = size; }

private:
    wxString m_variable;
    TPoint m_fieldSize;
    TPoint m_naturalSize;
};

class COval : public CPolygonLikeShape
{
public:
    COval(const TObjectPtr& source, const CInfo* context) : CPolygonLikeShape(source, context) {}
    TPtr Clone() const override { return std::make_shared<COval>(*this); }
    void FeedDigest(SSha256Context& context) override;
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    zowx::geom::CRectF GetLocalBounds() const override;
    TExtent GetExtentAlong(double angle) const override;
    double GetRadius(const TPoint& centre) const override;
    const TPoint& GetRadii() const { return m_radii; }
    void SetRadii(const TPoint& radii) { m_radii = radii; }
    std::uint64_t GetSceneKey() const override;
    bool HasSameModelAs(const CBasicShape& other) const override;

private:
    TPoint m_radii;
};

#define QZ_POINT_KIND(Class, Tag, Extra)                                                      \
    class Class : public CManyPointsShape                                                     \
    {                                                                                         \
    public:                                                                                   \
        Class(const TObjectPtr& source, const CInfo* context) : CManyPointsShape(source, context) {} \
        TPtr Clone() const override { return std::make_shared<Class>(*this); }                       \
        wxZO3DModel* CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices) override; \
        void FinishModel(wxZO3DCanvas& canvas, wxZO3DModel* model) override;                 \
        int GetDigestTag() const override { return Tag; }                                     \
        Extra                                                                                 \
    };

#define QZ_STRIP_EXPORT                                                                        \
    void FeedDigest(SSha256Context& context) override;                                        \
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;

// Strokes keep their width on screen: a model taken over takes the zoom of now.
#define QZ_FOLLOWS_ZOOM void RefreshModel(wxZO3DCanvas& canvas, wxZO3DModel* model) override;

#define QZ_UNFOLDED_EXPORT                                                                     \
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;

QZ_POINT_KIND(CLineList, 14, )
QZ_POINT_KIND(CTriangleFan, 5, )
QZ_POINT_KIND(CBezierStrip, 16, QZ_STRIP_EXPORT QZ_FOLLOWS_ZOOM)
QZ_POINT_KIND(CLineStrip, 15, QZ_STRIP_EXPORT QZ_FOLLOWS_ZOOM)
// Exported as the outline that unfolds the strip: (p0, p1, ..., q1, q0).
QZ_POINT_KIND(CQStrip, 4, QZ_UNFOLDED_EXPORT)
QZ_POINT_KIND(CConvexPolygon, 3, )

#undef QZ_STRIP_EXPORT
#undef QZ_UNFOLDED_EXPORT
#undef QZ_FOLLOWS_ZOOM
#undef QZ_POINT_KIND

// An editor outline (selection boxes, mask edges). It keeps no linked object.
class CPolyLine : public CManyPointsShape
{
public:
    CPolyLine(const TObjectPtr& source, const CInfo* context) : CManyPointsShape(source, context) {}
    TPtr Clone() const override { return std::make_shared<CPolyLine>(*this); }
    // Editor outlines feed no digest and export nothing.
    void FeedDigest(SSha256Context&) override {}
    int GetDigestTag() const override { return 0; }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&) override { out.reset(); }
    void FillExportRecord(const std::shared_ptr<SItemExportState>&) override {}
    // Its fill's colour, black at half alpha without a solid fill.
    wxZO3DModel* CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices) override;
    void SetLinkedObject(const std::weak_ptr<CZoItem>&) override {}
    std::shared_ptr<CZoItem> GetLinkedObject() const override { return nullptr; }
    virtual bool QueryObject(const TObjectPtr&) const { return false; }
    virtual bool GetOptionC() const { return m_optionC; }
    virtual void SetOptionC(bool on) { m_optionC = on; }
    virtual bool GetOptionD() const { return m_optionD; }
    virtual void SetOptionD(bool on) { m_optionD = on; }
    virtual bool GetOptionE() const { return m_optionE; }
    virtual void SetOptionE(bool on) { m_optionE = on; }
    bool HasSameModelAs(const CBasicShape& other) const override;

private:
    bool m_optionC = true;
    bool m_optionD = true;
    bool m_optionE = true;
};

// Whether a character is white space by the fixed Unicode set (never the
// locale's answer).
bool IsUnicodeWhiteSpace(int character);

CPrimitive::TPtr CreateNullPrimitive();
// A marker closing the shape's group; empty unless the primitive is a shape.
CPrimitive::TPtr CreateEndOfMask(const CPrimitive::TPtr& primitive);
CPrimitive::TPtr CreateSoundPrimitive(const CZoObjTypes::CZoObjPtr& item);
CPrimitive::TPtr CreateVirtualSoundPrimitive(const CZoObjTypes::CZoObjPtr& item);
// The export builds show the full picture, the editor the display copy
// scaled over the same area.
CPrimitive::TPtr CreateImagePrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr CreateTileImagePrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
// Letter n of a text item; empty for white space and for a missing letter.
CPrimitive::TPtr CreateLetterPrimitive(const std::shared_ptr<CZoTextItem>& item, const CInfo& context, int index);
// Editor labels: bold, size 20, no source.
std::shared_ptr<CLetter> CreateLabelLetter(const wxString& text, const wxString& face);
std::shared_ptr<CLetter> CreateCharacterLetter(int character, int size, bool bold, bool italic,
                                               const wxString& face);
CPrimitive::TPtr CreateOvalPrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

// The filled outline of a line strip of the width: one ring of five points
// per segment and one per joint, in single precision.
std::vector<zowx::geom::CPointF> BuildThickLineOutline(const CManyPointsShape& strip, double width);
// The document's JPEG quality within 0..100 (a file may hold any number).
int GetExportJpegQuality(const std::shared_ptr<CZoDocRoot>& document);
// The first font of the export whose face is the one asked for and that
// matches the request; a new one, added to the list, when none does.
std::shared_ptr<zoSwfFont> FindOrCreateExportFont(CExportContext& context, const wxString& face, int character,
                                                  int size, bool bold, bool italic, bool deviceFont);

} // namespace NImageBuilder
