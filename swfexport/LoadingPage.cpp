/*
 * Builds the page shown while a movie loads: an optional picture above a thin progress bar, with
 * three frame scripts that stretch the bar and move playback on. The picture can be read from a
 * component file beside the program, and a null result from that reading simply gives a page
 * without one. Published movies measure the frames loaded, while previews count up a simulated
 * load.
 */
#include "swfexport/LoadingPage.h"

#include "foundation/base/Environment.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/objects/ASCompiler.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace
{
    const int kFirstShownFrame = 2;
    const int kShownFrames = 6;
    const int kInstanceNamed = 1;
    // The scripts reach the bar under _root by this name, so it and their text must change
    // together.
    const char* const kBarName = "_progitem";

    // The second script scales the bar to the percentage of frames loaded: 30 of 120 gives an
    // _xscale of 25. The first leaves for _page1 at once when everything is already there.
    const char* const kPublishedScripts[] = {
        "if (_framesloaded>=_totalframes) { gotoAndPlay(\"_page1\"); }",
        "if (_framesloaded>=_totalframes){gotoAndPlay(5);} \t\t\t\t\t\t\t\t\t\t"
        "_loadper = Math.round ((_framesloaded/_totalframes)*100); \t\t\t\t\t\t\t\t\t\t"
        "_root._progitem._xscale=_loadper;\t\t\t\t\t\t\t\t\t\t",
        "_root.gotoAndPlay(3);",
    };
    // Each run of the second script adds 150 to tcNow, and dt / 30 is the percentage: the 10th run
    // has dt 1500 and shows 50, the 20th reaches 3000 and jumps to frame 5.
    const char* const kPreviewScripts[] = {
        "tcNow = 0; tcOrg = 0;",
        "tcNow = tcNow + 150; \t\t\t\t\t\t\t\t\t\t"
        "dt = tcNow - tcOrg; \t\t\t\t\t\t\t\t\t\t"
        "if (dt >= 3000){_root.gotoAndPlay(5);} \t\t\t\t\t\t\t\t\t\t"
        "_loadper = Math.round(dt/30); \t\t\t\t\t\t\t\t\t\t"
        "if (_loadper>100){_loadper = 100;} \t\t\t\t\t\t\t\t\t\t"
        "_root._progitem._xscale=_loadper; \t\t\t\t\t\t\t\t\t\t",
        "_root.gotoAndPlay(3);",
    };

    void Show(CZoItem& item)
    {
        item.SetInt(NPropId::kStartFrame, kFirstShownFrame);
        item.SetInt(NPropId::kFrameCount, kShownFrames);
    }

    std::shared_ptr<CZoRectItem> Bar(int w, int h, double width, double height, int fill, int edge, double edgeWidth)
    {
        auto bar = CZoRectItem::Create();
        bar->SetCenter(zowx::geom::CPointF(w / 2, h / 2 - 3));
        bar->SetSize(zowx::geom::CPointF(width, height));
        Show(*bar);
        bar->SetTwoColors(fill, edge);
        bar->SetDouble(NPropId::kEdgeWidth, edgeWidth);
        return bar;
    }
}

std::shared_ptr<CZoGeometryItem> ReadComponentItems(wxInputStream& in)
{
    auto part = CZoPartOfDoc::Create();
    try
    {
        CZoArchive archive(in, CZoArchive::OpenForLoading());
        part->Serialize(archive);
    }
    catch (CZoArchive::failed_to_archive)
    {
        return nullptr;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
    // Only the first item of the first object counts, and only if that object is a page and the
    // item has geometry; otherwise the answer is null.
    const CZoPartOfDoc::ObjectList& objects = part->GetObjects();
    const auto page = objects.empty() ? nullptr : std::dynamic_pointer_cast<CZoPage>(objects.front());
    return page ? std::dynamic_pointer_cast<CZoGeometryItem>(page->GetItem(0)) : nullptr;
}

std::shared_ptr<CZoGeometryItem> LoadProgramComponent(const wxString& fileName)
{
    // Keeps wxWidgets' log messages about the file quiet until the function returns; the caller
    // sees just a null.
    const wxLogNull quiet;
    const wxFileName path(wxFileName(zowx::GetProgramFileName()).GetPath(), fileName);
    if (!path.FileExists())
        return nullptr;
    wxFileInputStream in(path.GetFullPath());
    if (!in.IsOk() && !in.Eof())
        return nullptr;
    return ReadComponentItems(in);
}

std::shared_ptr<CZoPage> MakeLoadingPage(const CZoPageOwner& owner, CZoDocRoot& document, bool preview,
                                         const std::shared_ptr<CZoGeometryItem>& picture)
{
    const int w = owner.GetInt(NPropId::kPageWidth);
    const int h = owner.GetInt(NPropId::kPageHeight);
    auto page = CZoPage::Create();
    page->SetLoadingPage(true);
    document.NewPageId(page);
    if (picture)
    {
        // Half the height plus 10 leaves a gap over the bar: a picture 100 high is centred 60
        // above the middle, so its lower edge lies 10 above it. The caller's own object is moved
        // and given new frames here, not a copy.
        const int lift = static_cast<int>(picture->GetSize().y * 0.5 + 10);
        picture->SetCenter(zowx::geom::CPointF(w / 2, h / 2 - lift));
        Show(*picture);
        page->InsertItem(0, picture);
    }
    // Each insertion at 0 pushes the earlier items back, so the list ends as moving bar, backing
    // bar, picture. Both bars are a third of the page wide, but on a page 24 wide the minimums
    // make them 10 and 8.
    page->InsertItem(0, Bar(w, h, std::max(w / 3, 10), 1.7, static_cast<int>(0x80FFFFFFu),
                            static_cast<int>(0x80000000u), 0.5));
    auto bar = Bar(w, h, std::max(w / 3, 8), 1.5, static_cast<int>(0xFF000000u), static_cast<int>(0xFFFFFFFFu), 0.0);
    bar->SetInt(NPropId::kInstanceKind, kInstanceNamed);
    bar->SetString(NPropId::kInstanceName, kBarName);
    page->InsertItem(0, bar);
    const char* const* scripts = preview ? kPreviewScripts : kPublishedScripts;
    // Both script tables must hold three entries; entry i is triggered by frame number i + 1.
    for (int i = 0; i < 3; ++i)
    {
        auto unit = CZoScriptUnit::Create();
        unit->SetInt(NPropId::kTriggerKind, NScriptKind::kTriggerFrame);
        unit->SetInt(NPropId::kTriggerNumber, i + 1);
        unit->SetInt(NPropId::kActionKind, NScriptKind::kActionCustom);
        unit->SetString(NPropId::kActionText, wxString::FromUTF8(scripts[i]));
        page->IZoScriptUnitOwner::InsertAt(i, unit);
    }
    return page;
}
