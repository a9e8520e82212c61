// The shape's stencil: its layer bits, the batched clears of its window rectangle and the masks drawn through it.

#include "scene3d/Shape.h"

#include "scene3d/Model.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

int wxZO3DShape::GetStencilBits()
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

namespace {

constexpr GLuint kAllBits = ~GLuint(0);

// The layer whose bit a shape writes: the current one, 1 when none is open.
int WritingLayer(const wxZO3DWorld& world)
{
    return std::max(1, world.GetMaskLayer());
}

} // namespace

namespace {

// A window rectangle (x, y, width, height) with no negative size.
std::array<int, 4> Clamped(const int box[4])
{
    return {box[0], box[1], std::max(0, box[2]), std::max(0, box[3])};
}

// The part of a window rectangle inside another.
std::array<int, 4> Intersection(const int box[4], const GLint other[4])
{
    const int x0 = std::max(box[0], int(other[0])), y0 = std::max(box[1], int(other[1]));
    const int x1 = std::min(box[0] + box[2], int(other[0] + other[2]));
    const int y1 = std::min(box[1] + box[3], int(other[1] + other[3]));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// While alive, limits drawing to a window rectangle (within any scissor box
// already set); restores the scissor state it found.
class CScissorScope
{
public:
    // Within any scissor box already set, unless told otherwise.
    explicit CScissorScope(const int box[4], bool within = true)
    {
        m_wasEnabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        glGetIntegerv(GL_SCISSOR_BOX, m_saved);
        const std::array<int, 4> set = m_wasEnabled && within ? Intersection(box, m_saved) : Clamped(box);
        glEnable(GL_SCISSOR_TEST);
        glScissor(set[0], set[1], set[2], set[3]);
    }
    ~CScissorScope()
    {
        glScissor(m_saved[0], m_saved[1], m_saved[2], m_saved[3]);
        if (!m_wasEnabled)
            glDisable(GL_SCISSOR_TEST);
    }
    CScissorScope(const CScissorScope&) = delete;
    CScissorScope& operator=(const CScissorScope&) = delete;

private:
    bool m_wasEnabled = false;
    GLint m_saved[4] = {0, 0, 0, 0};
};

} // namespace

void wxZO3DShape::WriteStencil(int pass, unsigned bits, unsigned value)
{
    glStencilMask(bits);
    glStencilFunc(GL_ALWAYS, GLint(value), kAllBits);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    DrawCompiled(pass, wxZO3DMatrix());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(kAllBits);
}

namespace
{

// Clears the stencil bits over the window rectangle, within the scissor box
// set or not.
void ClearStencilBox(const int box[4], unsigned bits, bool withinScissor)
{
    CScissorScope scissor(box, withinScissor);
    glStencilMask(bits);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMask(kAllBits);
}

// The open batches of stencil clears, the window rectangles (already within
// the scissor box of their drawing) whose stencil they still have to clear,
// and the numbers the first layer's gradient fills have taken since the
// last clear, in the stencil bits written.
struct SPendingClears
{
    int depth = 0;
    std::vector<std::array<int, 4>> boxes;
    unsigned number = 0;
    unsigned bits = 0;
};
SPendingClears g_pending;

// The part of the rectangle inside the scissor box, if one is set.
std::array<int, 4> WithinScissor(const int box[4])
{
    if (glIsEnabled(GL_SCISSOR_TEST) != GL_TRUE)
        return Clamped(box);
    GLint scissor[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    return Intersection(box, scissor);
}

// A rectangle's pixels, and the rectangle holding two.
long long Area(const std::array<int, 4>& box)
{
    return (long long)box[2] * box[3];
}

std::array<int, 4> Union(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    const int x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
    const int x1 = std::max(a[0] + a[2], b[0] + b[2]), y1 = std::max(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clearing a rectangle costs about as much as rasterising this many more
// pixels of a larger one.
constexpr long long kClearPixels = 16384;

// Clears the gradients' stencil numbers over the pending rectangles, joined
// into larger ones where that costs fewer than a clear's worth of extra
// pixels: outside them no number is set, so clearing more changes nothing.
void ClearPending()
{
    std::vector<std::array<int, 4>> groups;
    for (const auto& box : g_pending.boxes) {
        auto joined = groups.end();
        for (auto group = groups.begin(); group != groups.end(); ++group)
            if (Area(Union(*group, box)) - Area(*group) - Area(box) < kClearPixels) {
                joined = group;
                break;
            }
        if (joined == groups.end())
            groups.push_back(box);
        else
            *joined = Union(*joined, box);
    }
    g_pending.boxes.clear();
    for (const auto& group : groups)
        ClearStencilBox(group.data(), g_pending.bits, false);
    g_pending.number = 0;
}

// Whether the shape, drawn at the layer, is a gradient fill of the first
// layer inside a batch: it writes a number of its own into every stencil bit.
bool IsNumbered(int maskState, int layer)
{
    return maskState == wxZO3DShape::kGradientFill && layer == 1 && g_pending.depth > 0;
}

// A number no silhouette still in the stencil holds, in stencilBits bits:
// the next, or 1 once all have been taken and the pending rectangles cleared.
unsigned NextNumber(int stencilBits)
{
    const unsigned bits = stencilBits >= 32 ? kAllBits : (1u << stencilBits) - 1;
    if (g_pending.number >= bits || bits != g_pending.bits)
        ClearPending();
    g_pending.bits = bits;
    return ++g_pending.number;
}

} // namespace

wxZO3DShape::CStencilClearBatch::CStencilClearBatch(bool clearsAtEnd)
    : m_clearsAtEnd(clearsAtEnd)
{
    ++g_pending.depth;
}

wxZO3DShape::CStencilClearBatch::~CStencilClearBatch()
{
    if (--g_pending.depth != 0)
        return;
    if (m_clearsAtEnd) {
        ClearPending();
        return;
    }
    // Left to the next clear of the whole stencil.
    g_pending.boxes.clear();
    g_pending.number = 0;
}

bool wxZO3DShape::ClearStencilBounded(unsigned bits, bool deferred)
{
    int box[4];
    if (!GetWindowBounds(box))
        return false;
    if (!deferred) {
        ClearStencilBox(box, bits, true);
        return true;
    }
    const std::array<int, 4> inside = WithinScissor(box);
    if (inside[2] > 0 && inside[3] > 0)
        g_pending.boxes.push_back(inside);
    return true;
}

void wxZO3DShape::BeginMask(int pass)
{
    if (m_maskState != kMaskNewLayer && m_maskState != kMaskUnited && m_maskState != kGradientFill)
        return;
    wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world)
        return;
    // The first layer's gradients each test a number of their own, so one
    // may draw over another's still set; masks (and what they clip) test
    // the bits of their layers, which must hold no number.
    const bool numbered = IsNumbered(m_maskState, world->GetMaskLayer() + 1);
    if (!numbered && !g_pending.boxes.empty())
        ClearPending();
    glEnable(GL_STENCIL_TEST);
    if (m_maskState != kMaskUnited)
        world->PushMaskLayer();
    const int layer = WritingLayer(*world);
    const int stencilBits = GetStencilBits();
    if (layer <= stencilBits) {
        if (numbered) {
            const unsigned number = NextNumber(stencilBits);
            WriteStencil(pass, g_pending.bits, number);
        } else {
            const unsigned bit = 1u << (layer - 1);
            WriteStencil(pass, bit, bit);
        }
    }
    glDisable(GL_STENCIL_TEST);
    if (m_maskState != kGradientFill) {
        world->PushMask(std::make_shared<wxZO3DMatrix>(m_inside));
        world->PushMask2(std::make_shared<wxZO3DMatrix>(m_outside));
    }
}

void wxZO3DShape::DrawMasked(int pass, const wxZO3DMatrix& colourMatrix)
{
    if (m_maskState >= kMaskNewLayer && m_maskState <= kMaskCloseUnited)
        return;
    wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world)
        return;
    const int layer = world->GetMaskLayer();
    if (layer <= 0) {
        DrawCompiled(pass, colourMatrix);
        return;
    }
    // Too deep for the stencil: whatever would be drawn could not be clipped.
    if (layer > GetStencilBits())
        return;
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const GLuint all = (layer >= 32) ? kAllBits : (GLuint(1) << layer) - 1;
    if (m_maskState == kGradientFill) {
        // The gradient geometry reaches far beyond the shape, but only the
        // shape's own pixels pass the stencil: the rest need not be rasterised.
        int box[4];
        std::unique_ptr<CScissorScope> scissor;
        if (GetWindowBounds(box))
            scissor = std::make_unique<CScissorScope>(box);
        if (IsNumbered(m_maskState, layer))
            glStencilFunc(GL_EQUAL, GLint(g_pending.number), g_pending.bits);
        else
            glStencilFunc(GL_EQUAL, GLint(all), all);
        DrawCompiledGradient(pass, colourMatrix);
        auto outside = world->TopMask2();
        if (layer > 1 && outside) {
            const GLuint own = GLuint(1) << (layer - 1);
            glStencilFunc(GL_EQUAL, GLint(own), own);
            DrawCompiledGradient(pass, *outside);
        }
    } else {
        glStencilFunc(GL_EQUAL, GLint(all), all);
        if (auto inside = world->TopMask())
            DrawCompiled(pass, *inside);
        glStencilFunc(GL_NOTEQUAL, GLint(all), all);
        if (auto outside = world->TopMask2())
            DrawCompiled(pass, *outside);
    }
    glDisable(GL_STENCIL_TEST);
}

void wxZO3DShape::WriteMask(int pass)
{
    if (m_maskState != kMaskCloseLayer && m_maskState != kMaskCloseUnited && m_maskState != kGradientFill)
        return;
    wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world)
        return;
    glEnable(GL_STENCIL_TEST);
    const int layer = WritingLayer(*world);
    if (layer <= GetStencilBits()) {
        const bool numbered = IsNumbered(m_maskState, layer);
        const unsigned bits = numbered ? g_pending.bits : 1u << (layer - 1);
        // A gradient fill's bits are set nowhere but in its own silhouette
        // (any mask of that layer has closed and cleared its own) and in
        // other numbered silhouettes, which are cleared together with it; so
        // clearing them over the silhouette's window rectangle leaves the
        // stencil as drawing the silhouette again would, at the cost of a
        // rectangle.
        if (m_maskState != kGradientFill || !ClearStencilBounded(bits, numbered))
            WriteStencil(pass, bits, 0);
    }
    if (m_maskState != kMaskCloseUnited)
        world->PopMaskLayer();
    glDisable(GL_STENCIL_TEST);
    if (m_maskState != kGradientFill) {
        world->PopMask();
        world->PopMask2();
    }
}
