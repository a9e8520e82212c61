// Feeds arbitrary bytes to a loading archive as a document-like stream: the
// version word, then a record read in place whose object list reaches every
// class that the model's factory knows, plus the test classes that nest
// objects, keep optional entries and hold pictures. Every input must end in
// success or a failed_to_archive, never in a crash, a leak or a hang.
#include "tests/model/archive_fakes.h"

#include "model/core/ZoObj.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxMemoryInputStream in(data, size);
    try {
        CZoArchive ar(in, CZoArchive::OpenForLoading(), archive_fakes::FakeFactory(&CreateObjectByClassId));
        auto top = archive_fakes::CFakeGroup::Create();
        top->Serialize(ar);
    } catch (CZoArchive::failed_to_archive) {
    }
    return 0;
}
