#pragma once
// Material for the structural command tests: component content read back
// from a component file's bytes, and the objects of a page as a clipboard.
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <wx/mstream.h>

#include <memory>
#include <vector>

namespace command_test {

typedef std::vector<CZoObjTypes::CZoObjPtr> ObjectList;

// The objects as a component file holds them, read back as fresh objects.
inline std::shared_ptr<ObjectList> ThroughComponentFile(const ObjectList& objects)
{
    auto part = CZoPartOfDoc::Create();
    part->AddObjects(objects);
    wxMemoryOutputStream out;
    {
        CZoArchive archive(out);
        part->Serialize(archive);
    }
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    CZoArchive archive(in, CZoArchive::OpenForLoading());
    auto loaded = CZoPartOfDoc::Create();
    loaded->Serialize(archive);
    auto list = std::make_shared<ObjectList>();
    loaded->AppendObjectsTo(*list);
    return list;
}

// A clip with one page holding a rectangle, and a page that places it.
inline ObjectList ClipAndPagePlacingIt()
{
    auto clip = CZoMovieClip::Create();
    clip->SetString(NPropId::kTitle, "Loaded Clip");
    auto clipPage = CZoPage::Create();
    clipPage->AppendItem(CZoRectItem::Create());
    clip->AppendPage(clipPage);
    auto page = CZoPage::Create();
    page->SetString(NPropId::kTitle, "Loaded Page");
    auto placed = CZoMovieClipItem::Create();
    placed->SetMovieClip(clip);
    page->AppendItem(placed);
    return {clip, page};
}

inline ObjectList ItemsOf(const CZoItemOwner& owner)
{
    return ObjectList(owner.GetItems()->begin(), owner.GetItems()->end());
}

} // namespace command_test
