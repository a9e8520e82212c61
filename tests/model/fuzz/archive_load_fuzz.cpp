// Feeds arbitrary bytes to a loading archive as a document-like stream: the
// version word, then a record read in place whose object list reaches every
// class that the model's factory knows, plus the test classes that nest
// objects, keep optional entries and hold pictures. Every input must end in
// success or a failed_to_archive, never in a crash, a leak, a hang or (the
// fuzz tree also checks for undefined behaviour) an overflow. What loads is
// then measured as the editor and the publisher would (page lengths, frame
// ranges), saved and loaded again.
#include "tests/model/archive_fakes.h"

#include "model/core/ZoObj.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>

namespace {

// Sums the answers so that the calls cannot be left out.
long long g_sink = 0;

void MeasureRange(const ZoFrameRange& range)
{
    g_sink += range.first + static_cast<long long>(range.second);
}

void MeasureItem(const CZoItem& item)
{
    MeasureRange(item.GetFrameSpan());
    MeasureRange(item.GetAllowedFrameRange());
    MeasureRange(item.GetAllowedFrameRangeFor(item.GetEndFrame()));
    if (const auto* geometry = dynamic_cast<const CZoGeometryItem*>(&item)) {
        for (const auto& unit : *geometry->IZoMoveUnitOwner::GetList()) {
            if (!unit)
                continue;
            g_sink += unit->GetFirstFrame() + static_cast<long long>(unit->GetLastFrame());
            MeasureRange(unit->GetAllowedFrameRange());
        }
    }
}

void MeasurePage(const CZoPage& page)
{
    g_sink += page.GetFrameCount();
    for (const auto& item : *page.GetItems())
        if (item)
            MeasureItem(*item);
}

void Measure(const std::shared_ptr<CZoObj>& object)
{
    if (const auto page = std::dynamic_pointer_cast<CZoPage>(object)) {
        MeasurePage(*page);
    } else if (const auto owner = std::dynamic_pointer_cast<CZoPageOwner>(object)) {
        for (int i = 0; i < owner->GetPageCount(); ++i)
            if (const auto p = owner->GetPage(i))
                MeasurePage(*p);
    } else if (const auto item = std::dynamic_pointer_cast<CZoItem>(object)) {
        MeasureItem(*item);
    }
}

std::shared_ptr<archive_fakes::CFakeGroup> LoadTop(wxInputStream& in)
{
    CZoArchive ar(in, CZoArchive::OpenForLoading(), archive_fakes::FakeFactory(&CreateObjectByClassId));
    auto top = archive_fakes::CFakeGroup::Create();
    top->Serialize(ar);
    return top;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        wxMemoryInputStream in(data, size);
        const auto top = LoadTop(in);
        for (const std::shared_ptr<CZoObj>& child : top->children)
            Measure(child);
        wxMemoryOutputStream out;
        {
            CZoArchive ar(out);
            top->Serialize(ar);
        }
        wxMemoryInputStream again(out);
        LoadTop(again);
    } catch (CZoArchive::failed_to_archive) {
    }
    return 0;
}
