// The scene of a canvas that shows one frame after another, as a moving or
// played page does. Each frame's primitives take over the models of the
// previous frame's primitives built from the same shapes, placed anew; only
// what changed its shape is built again.
#pragma once

#include "engine/Primitive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class wxZO3DCanvas;

namespace NImageBuilder {

class CFrameScene
{
public:
    explicit CFrameScene(wxZO3DCanvas& canvas) : m_canvas(canvas) {}
    ~CFrameScene();
    CFrameScene(const CFrameScene&) = delete;
    CFrameScene& operator=(const CFrameScene&) = delete;

    // The frame's primitives at depth 1, 2, 3 ... in list order, then the
    // scene updated. The previous frame's primitives whose models were not
    // taken over drop theirs once no clone holds them. A primitive may be
    // listed frame after frame (a kept end state): it keeps its model. One
    // listed twice in a frame, or holding models on another canvas, is
    // shown through a copy of its own.
    void ShowFrame(CPrimitive::TList primitives);
    // The primitives shown last (they hold the canvas's models).
    const CPrimitive::TList& GetShown() const { return m_shown; }
    // How many primitives of the last frame took a model over.
    size_t GetReusedCount() const { return m_reused; }

private:
    wxZO3DCanvas& m_canvas;
    CPrimitive::TList m_shown;
    // The scene keys of the shown primitives, in their order.
    std::vector<std::uint64_t> m_keys;
    size_t m_reused = 0;
};

} // namespace NImageBuilder
