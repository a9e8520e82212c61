// The off-screen canvas: a scene canvas without a window that renders a
// rectangle of the scene into a wxImage, with an alpha channel derived from
// two renderings (over black and over white) when asked. Page images,
// thumbnails and library icons are made this way: create the canvas of the
// wanted pixel size, build the models, UpdateScene, ask for the image.
//
// It draws through the process's headless context into the lower left corner
// of one framebuffer object that all raster canvases share (grown to the
// largest size asked for, never shrunk), so it needs no display and making a
// canvas creates no framebuffer once one is large enough. Every rendering
// clears, draws and reads back in one go, so sharing is invisible. Nothing is
// multisampled, which keeps the two-background arithmetic exact.
//
// The rendering over black keeps each pixel's coverage in its alpha. The
// same pass draws the rendering over white into a second colour buffer, of
// which only the pixels that need it are read: where every write blended by
// its own alpha, the partly covered ones (none read when there are none);
// otherwise all, unless every pixel was covered opaquely. Where no second
// buffer can be had, the rendering over white is a pass of its own, limited
// in the first case to the partly covered pixels and the shapes that reach
// them.
#pragma once

#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"
#include "scene3d/GLOperator.h"
#include "scene3d/Shape.h"

#include <wx/image.h>

#include <memory>
#include <vector>

// Draws into a framebuffer of the headless context.
class wxZO3DGLRasterOperator : public wxZO3DGLOperator
{
public:
    // The size is capped at the largest renderbuffer side. Leaves the
    // framebuffer bound, or nothing when it could not be made.
    explicit wxZO3DGLRasterOperator(const int size[2]);
    ~wxZO3DGLRasterOperator() override;

    void MakeCurrent() override;
    void SwapBuffers() override {}
    // Clears only this canvas's corner of the shared framebuffer: a small
    // canvas after a large one would otherwise clear (and the rasteriser
    // visit) the whole larger buffer on every render.
    void Clear(const wxZO3DColor& background) override;
    // Raster renders draw afresh (pass 0) and never call display lists: a
    // canvas whose scene is its own records none (PrepareDrawing only).
    void CompileModel(wxZO3DModel* model) override;
    void SetRecordsLists(bool records) { m_recordsLists = records; }
    // While set, Clear clears only the part of the corner inside the
    // scissor box, when one is set.
    void SetClearsWithinScissor(bool within) { m_clearsWithinScissor = within; }
    // While set, drawing a world leaves the gradients' stencil numbers at
    // its end: for renders that clear before they draw and draw nothing
    // after the world, where clearing part of the stencil again would only
    // cost the driver a rectangle drawn with state of its own.
    void SetKeepsStencilNumbers(bool keeps) { m_keepsStencilNumbers = keeps; }
    // The RGBA bytes of the window rectangle (x, y, width, height), its
    // bottom row first; false when the rectangle is not inside the canvas
    // or nothing could be read.
    bool ReadBox(const int box[4], std::vector<unsigned char>& rgba, int colourBuffer = 0);
    // (width, height).
    virtual void GetSize(int size[2]) const;
    // The picture, the top row first, without alpha; an invalid image when
    // there is no framebuffer.
    virtual wxImage GetImage();
    // The same with the framebuffer's alpha channel.
    wxImage GetImageWithAlpha();
    // The picture in the second colour buffer (see CBothGroundsScope).
    wxImage GetSecondImage();
    bool IsOk() const { return m_ok; }

    // While alive, the framebuffer's alpha records full coverage: a pixel's
    // alpha reaches 255 only where content was written opaquely (blending
    // keeps the larger of the old and new alpha). Colours are unchanged.
    class CCoverageScope
    {
    public:
        CCoverageScope();
        ~CCoverageScope();
        CCoverageScope(const CCoverageScope&) = delete;
        CCoverageScope& operator=(const CCoverageScope&) = delete;
    };

    // Transparent renders draw over black and over white in one pass where
    // a second colour buffer can be had (the default), else in two; off,
    // always in two (to compare the two ways).
    void SetDrawsBothGrounds(bool draws) { m_drawsBothGrounds = draws; }
    bool DrawsBothGrounds() const { return m_drawsBothGrounds; }

    // While alive, the shared framebuffer's second colour buffer is drawn
    // into beside the first, and Clear clears it to opaque white: one pass
    // of the geometry renders the picture over the background and over
    // white. Not ok (nothing changed) when no second buffer can be had.
    class CBothGroundsScope
    {
    public:
        explicit CBothGroundsScope(wxZO3DGLRasterOperator& op);
        ~CBothGroundsScope();
        CBothGroundsScope(const CBothGroundsScope&) = delete;
        CBothGroundsScope& operator=(const CBothGroundsScope&) = delete;
        bool IsOk() const { return m_ok; }

    private:
        wxZO3DGLRasterOperator& m_op;
        bool m_ok = false;
    };

protected:
    bool ClearsStencilAtEnd() const override { return !m_keepsStencilNumbers; }
    int ShapesPerFlush() const override;

private:
    // Binds the shared framebuffer, first growing it to this canvas's size.
    bool Bind();
    bool ReadPixels(std::vector<unsigned char>& rgba, int colourBuffer = 0);
    wxImage ReadImage(bool withAlpha, int colourBuffer = 0);

    int m_width;
    int m_height;
    bool m_ok = false;
    bool m_recordsLists = true;
    bool m_clearsWithinScissor = false;
    bool m_keepsStencilNumbers = false;
    bool m_drawsBothGrounds = true;
    // 2 while a CBothGroundsScope is alive.
    int m_colourBuffers = 1;
};

class wxZO3DRasterCanvas : public wxZO3DCanvas
{
public:
    using wxZO3DCanvas::wxZO3DCanvas;
};

class wxZO3DGLRasterCanvas : public wxZO3DRasterCanvas
{
public:
    // Without a camera, an orthographic one (y and z mirrored) half the
    // depth range in front of the drawing plane.
    wxZO3DGLRasterCanvas(const int size[2], const std::shared_ptr<wxZO3DCamera>& camera = nullptr,
                         wxZO3DCanvas* share = nullptr);

    // The scene rectangle with corners (x1, y1) and (x2, y2) stretched over
    // size pixels (at most the canvas's size). An empty rectangle or size
    // gives an invalid image.
    virtual wxImage& RenderToImage(wxImage& out, double x1, double y1, double x2, double y2, const int size[2],
                                   bool transparent);
    virtual wxImage& RenderToImage(wxImage& out, double x1, double y1, double x2, double y2, bool transparent);
    virtual wxImage& RenderRectToImage(wxImage& out, const wxZO3DRect& rect, const int size[2], bool transparent);
    virtual wxImage& RenderRectToImage(wxImage& out, const wxZO3DRect& rect, bool transparent);
    // The centre width × height pixels of the image (the image itself at the
    // canvas's size).
    virtual wxImage& CropToSize(wxImage& out, const wxImage& image, int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    wxImage RenderCropped(int width, int height);
    // The transparent picture of the centre width × height pixels from the
    // whole canvas's rendering over black with coverage in its alpha (RGBA,
    // its bottom row first, taken with the notes), rendering over white only
    // what needs it, or reading it from the second colour buffer where the
    // same pass drew it (overWhite); restores the saved background.
    wxImage ComposeFromCoverage(const std::vector<unsigned char>& black, int width, int height,
                                wxZO3DShapeNotes& notes, const wxZO3DColor& saved, bool overWhite);
    // Whether every pixel of the image is fully opaque.
    static bool IsCovered(const wxImage& image);

    int m_width;
    int m_height;
};

// The colour and alpha of a pixel from its rendering over black (b) and over
// white (l): equal renderings are opaque; otherwise alpha is 255 minus their
// red difference and the colour is the black rendering divided by it.
void ComposeAlpha(const unsigned char b[3], const unsigned char l[3], unsigned char rgb[3], unsigned char& alpha);
