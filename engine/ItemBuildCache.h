// The primitives that the stage's build made of each item of its page, kept
// for the next build: an item whose objects did not change since (the same
// objects, each with the same change stamp) gets the kept primitives
// themselves, so that the frame scene finds them where they stood and
// leaves their models alone. A change of anything else that the build reads
// (the page, the document root, the frame, the zoom, the view's options)
// drops them all, and every item is built again.
//
// Only the kinds of items whose whole state lies in their own objects are
// kept: the outline shapes and ovals that are no masks (a mask's primitives
// are marked by the mask group it closes, and it reads its neighbours).
// Images, texts, clips, pads, groups and videos hold pictures, letters and
// pages of their own, and are built every time.
#pragma once

#include "engine/Primitive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CZoItem;

namespace NImageBuilder
{

class CItemBuildCache
{
public:
    // What a page build reads besides its items.
    struct SContext
    {
        const void* itemOwner = nullptr;
        const void* root = nullptr;
        const void* pageOwner = nullptr;
        // The change stamps of the page owner and the root (0 for objects
        // without one).
        std::uint64_t pageOwnerStamp = 0;
        std::uint64_t rootStamp = 0;
        int frame = 0;
        int frameLimit = 0;
        int pageWidth = 0;
        int pageHeight = 0;
        double smallestEdgeWidth = 0.0;
        bool editorView = false;
        bool showsMaskedPart = false;
        bool showsMaskEdge = false;
        bool appliesAlpha = false;
        bool insideMask = false;
        bool prescene = false;
        bool operator==(const SContext& other) const;
    };

    // A page build begins: what was kept for another context goes.
    void BeginBuild(const SContext& context);
    // The build ends: the items it did not list are dropped.
    void EndBuild();
    // Appends the primitives kept for the item when it can be kept and its
    // objects are unchanged; false, nothing appended, otherwise.
    bool AppendKept(const std::shared_ptr<CZoItem>& item, CPrimitive::TList& target);
    // The item was built into the primitives: kept when its kind can be.
    void Keep(const std::shared_ptr<CZoItem>& item, CPrimitive::TList primitives);
    void Clear();

    // Whether the item's primitives can be kept between builds.
    static bool CanKeep(const CZoItem& item);

    // Of the last build: the items built anew and those that took their kept
    // primitives.
    size_t GetBuiltCount() const { return m_built; }
    size_t GetKeptCount() const { return m_kept; }
    // The items built anew by every build so far, and the number of builds.
    size_t GetBuiltTotal() const { return m_builtTotal; }
    std::uint64_t GetBuildTotal() const { return m_build; }
    // How many items have primitives kept.
    size_t GetCount() const { return m_entries.size(); }

private:
    // The objects of an item with their stamps, in a fixed order; a list's
    // length is written before its entries.
    typedef std::vector<std::pair<const void*, std::uint64_t>> TSignature;
    struct SEntry
    {
        // An item that is gone leaves its address to another.
        std::weak_ptr<CZoItem> item;
        TSignature signature;
        CPrimitive::TList primitives;
        std::uint64_t build = 0;
    };
    static void Sign(const CZoItem& item, TSignature& out);

    std::unordered_map<const CZoItem*, SEntry> m_entries;
    SContext m_context;
    bool m_hasContext = false;
    std::uint64_t m_build = 0;
    TSignature m_scratch;
    size_t m_built = 0;
    size_t m_kept = 0;
    size_t m_builtTotal = 0;
};

}  // namespace NImageBuilder
