#pragma once
// Model objects for tests of the libraries above the model: pictures, letters,
// animated shapes, and a whole document with every item kind that can be
// saved. Header only; the test program links the model.
#include "model/core/ZoObj.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <wx/image.h>

#include <memory>

namespace model_fixtures {

// A small picture whose pixels depend on the seed.
inline wxImage Picture(int w, int h, unsigned char seed)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(seed + x), static_cast<unsigned char>(y * 9), seed);
    return image;
}

inline std::shared_ptr<CZoLetter> Letter(int code)
{
    auto letter = CZoLetter::Create();
    letter->SetInt(NPropId::kLetterCode, code);
    letter->SetInt(NPropId::kLetterSize, 18);
    return letter;
}

// Units and properties on a geometry item, so that its common parts carry
// something.
inline void Animate(CZoGeometryItemWithAlpha& item)
{
    item.SetDouble(NPropId::kCenterX, 120.5);
    item.SetString(NPropId::kTitle, "thing");
    item.IZoMoveUnitOwner::CreateUnitAt(10);
    item.AddFadeUnit(5, true);
    auto effect = CZoSfxUnit::Create();
    effect->SetInt(NPropId::kStartFrame, 2);
    item.IZoSfxUnitOwner::InsertAt(0, effect);
    auto script = CZoScriptUnit::Create();
    script->SetInt(NPropId::kActionKind, 3);
    item.IZoScriptUnitOwner::InsertAt(0, script);
    item.IZoDeformUnitOwner::InsertAt(0, CZoDeformUnit::Create());
}

// A document of two pages: the first holds one item of every creatable item
// class (animated, with pictures, letters, media bytes, a placed clip and pad,
// and a group holding an image item and a star with a gradient); the second
// places the clip again and has a background item. The library holds the
// clip, the pad and a clip placed nowhere. The image items and the group's
// image member show one picture. Sound items need a media reader in place.
inline std::shared_ptr<CZoDocRoot> MakeEveryItemDocument(const wxImage& picture = Picture(5, 3, 77))
{
    using namespace NPropId;
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    root->SetDouble(kFrameRate, 24);
    auto second = CZoPage::Create();
    second->SetString(kTitle, root->MakePageTitle(false));
    root->AppendPage(second);
    root->NewPageId(second);

    auto clip = CZoMovieClip::Create();
    clip->SetString(kTitle, root->MakeUniqueName());
    auto clipPage = CZoPage::Create();
    clipPage->AppendItem(CZoOvalItem::Create());
    clip->AppendPage(clipPage);
    auto pad = CZoDrawingPad::Create();
    pad->SetDrawingPad(true);
    pad->AppendPage(CZoPage::Create());
    auto unplaced = CZoMovieClip::Create();
    root->AppendEntry(clip);
    root->AppendEntry(pad);
    root->AppendEntry(unplaced);

    auto page = root->GetPage(0);
    for (int id = 0; id <= 0xFFFF; ++id) {
        auto item = std::dynamic_pointer_cast<CZoItem>(CreateObjectByClassId(id));
        if (!item)
            continue;
        if (auto shape = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(item))
            Animate(*shape);
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(item))
            image->SetImage(picture);
        if (auto tile = std::dynamic_pointer_cast<CZoTileImageItem>(item))
            tile->SetImage(picture);
        if (auto text = std::dynamic_pointer_cast<CZoTextItem>(item))
            text->AppendLetter(Letter('Q'));
        if (auto owner = std::dynamic_pointer_cast<IZoBinaryDataOwner>(item))
            owner->SetData("media", 5);
        if (auto clipItem = std::dynamic_pointer_cast<CZoMovieClipItem>(item))
            clipItem->SetMovieClip(clip);
        if (auto padItem = std::dynamic_pointer_cast<CZoDrawingPadItem>(item))
            padItem->SetDrawingPad(pad);
        if (auto group = std::dynamic_pointer_cast<CZoTiedItem>(item)) {
            auto member = CZoImageItem::Create();
            member->SetImage(picture);
            group->AppendItem(member);
            auto grad = CZoColorGradL::Create();
            grad->SetColors(0x11223344, 0x55667788, 30);
            auto star = CZoStarPolygonItem::Create();
            star->SetColor(0, grad);
            group->AppendItem(star);
        }
        page->MakeUniqueItemTitle(item);
        page->AppendItem(item);
    }
    auto again = CZoMovieClipItem::Create();
    again->SetMovieClip(clip);
    second->AppendItem(again);
    second->SetBackgroundItem(CZoRectItem::Create());
    root->LinkChildrenToRoot();
    return root;
}

} // namespace model_fixtures
