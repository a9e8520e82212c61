#include "engine/FrameScene.h"

#include "engine/ModelKeeper.h"
#include "scene3d/Canvas.h"

#include <atomic>
#include <unordered_map>

namespace NImageBuilder {

namespace {

typedef std::unordered_multimap<std::uint64_t, CPrimitive*> TOffers;

// The previous frame's primitives that still have a model to hand on.
TOffers Offer(const CPrimitive::TList& shown, const std::vector<std::uint64_t>& keys, wxZO3DCanvas& canvas)
{
    TOffers offers;
    offers.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        if (keys[i] != 0 && shown[i] && shown[i]->CanHandModelOn(&canvas))
            offers.emplace(keys[i], shown[i].get());
    return offers;
}

// Whether the frame before's primitive can still hand its model on: not when
// it is listed in this frame already (a kept primitive shown again, which
// took its own model back first).
bool CanHandOn(const CPrimitive& previous, std::uint64_t stamp)
{
    return previous.GetSceneStamp() != stamp;
}

bool TakeOver(CPrimitive& primitive, std::uint64_t key, TOffers& offers, wxZO3DCanvas& canvas,
              const wxZO3DVector& offset, std::uint64_t stamp)
{
    // Equal keys sit side by side; many shapes share theirs (every copy of
    // an item), so the first that fits is taken without counting the rest.
    for (auto it = offers.find(key); it != offers.end() && it->first == key; ++it) {
        if (CanHandOn(*it->second, stamp) && primitive.ReuseModelOf(*it->second, &canvas, offset)) {
            offers.erase(it);
            return true;
        }
    }
    return false;
}

// A primitive that this frame cannot show as it is: listed twice, or holding
// models on another canvas (a kept end state that another scene shows). A
// copy without models stands in for it.
bool NeedsOwnCopy(const CPrimitive& primitive, std::uint64_t stamp, const wxZO3DCanvas& canvas)
{
    if (primitive.GetSceneStamp() == stamp)
        return true;
    const auto& keeper = primitive.GetModelKeeper();
    return keeper && keeper->GetCanvas() != &canvas;
}

// Every frame shown by any scene has a stamp of its own.
std::uint64_t NextStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

CFrameScene::~CFrameScene()
{
    // Kept primitives outlive the scene; its models go with it.
    for (const CPrimitive::TPtr& primitive : m_shown)
        if (primitive)
            primitive->ReleaseModels();
}

void CFrameScene::ShowFrame(CPrimitive::TList primitives)
{
    const std::uint64_t stamp = NextStamp();
    std::vector<std::uint64_t> keys(primitives.size());
    TOffers offers;
    bool offered = false;
    m_reused = 0;
    float depth = 1.0f;
    for (size_t i = 0; i < primitives.size(); ++i) {
        if (NeedsOwnCopy(*primitives[i], stamp, m_canvas)) {
            primitives[i] = primitives[i]->Clone();
            primitives[i]->ReleaseModels();
        }
        CPrimitive& primitive = *primitives[i];
        primitive.SetSceneStamp(stamp);
        const wxZO3DVector offset(0.0f, 0.0f, depth, 1.0f);
        depth += 1.0f;
        // A kept primitive listed again in its place is the shape it was.
        const bool inPlace = i < m_shown.size() && m_shown[i].get() == &primitive;
        const std::uint64_t key = keys[i] = inPlace ? m_keys[i] : primitive.GetSceneKey();
        bool reused = false;
        if (key != 0) {
            // A kept primitive takes its own model back, wherever it stands
            // in the list now.
            if (primitive.GetModelKeeper())
                reused = primitive.ReuseModelOf(primitive, &m_canvas, offset);
            // Frames mostly list the same shapes in the same order: the
            // primitive in the same place comes next, the others only when
            // it does not fit.
            if (!reused && i < m_shown.size() && m_keys[i] == key && m_shown[i] && CanHandOn(*m_shown[i], stamp)) {
                reused = primitive.ReuseModelOf(*m_shown[i], &m_canvas, offset);
                // The primitive that handed its model on goes now, while it
                // is still in cache, not in a pass of its own at the end.
                // Once the others are on offer they stay until then: the
                // offers point at them.
                if (reused && !offered)
                    m_shown[i].reset();
            }
            if (!reused) {
                if (!offered) {
                    offers = Offer(m_shown, m_keys, m_canvas);
                    offered = true;
                }
                reused = TakeOver(primitive, key, offers, m_canvas, offset, stamp);
            }
        }
        if (reused)
            ++m_reused;
        else
            primitive.BuildModel(&m_canvas, offset);
    }
    // The previous frame's primitives go after the new ones took over; a
    // kept one that this frame does not list outlives it, and lets go of its
    // models here.
    primitives.swap(m_shown);
    keys.swap(m_keys);
    for (const CPrimitive::TPtr& previous : primitives)
        if (previous && previous->GetSceneStamp() != stamp)
            previous->ReleaseModels();
    primitives.clear();
    m_canvas.UpdateScene();
}

} // namespace NImageBuilder
