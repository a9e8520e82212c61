#include "engine/FrameScene.h"

#include "scene3d/Canvas.h"

#include <unordered_map>

namespace NImageBuilder {

namespace {

typedef std::unordered_multimap<std::uint64_t, CPrimitive*> TOffers;

bool TakeOver(CPrimitive& primitive, TOffers& offers, wxZO3DCanvas& canvas, const wxZO3DVector& offset)
{
    const std::uint64_t key = primitive.GetSceneKey();
    if (key == 0)
        return false;
    // Equal keys sit side by side; many shapes share theirs (every copy of
    // an item), so the first that fits is taken without counting the rest.
    for (auto it = offers.find(key); it != offers.end() && it->first == key; ++it) {
        if (primitive.ReuseModelOf(*it->second, &canvas, offset)) {
            offers.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

void CFrameScene::ShowFrame(CPrimitive::TList primitives)
{
    TOffers offers;
    offers.reserve(m_shown.size());
    for (const CPrimitive::TPtr& primitive : m_shown)
        if (const std::uint64_t key = primitive->GetSceneKey())
            offers.emplace(key, primitive.get());
    m_reused = 0;
    float depth = 1.0f;
    for (const CPrimitive::TPtr& primitive : primitives) {
        const wxZO3DVector offset(0.0f, 0.0f, depth, 1.0f);
        depth += 1.0f;
        if (TakeOver(*primitive, offers, m_canvas, offset))
            ++m_reused;
        else
            primitive->BuildModel(&m_canvas, offset);
    }
    // The previous frame's primitives go after the new ones took over.
    primitives.swap(m_shown);
    primitives.clear();
    m_canvas.UpdateScene();
}

} // namespace NImageBuilder
