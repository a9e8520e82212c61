// Drops on the stage: the drag record travels beside the file list in a
// private format, a foreign file list is plain files, and a drop adds files
// or a library instance at the page point under the pointer.
#include "view/StageDrop.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/view/view_fakes.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <string>
#include <vector>

using namespace view_test;

namespace
{

// Renders the data object's private format as a drag of this program does.
std::vector<unsigned char> Render(const CMyFileDataObject& source, const wxDataFormat& format)
{
    // The buffer is sized by asking for the same format that is then written, because the private
    // format needs more bytes than the file list. A failed write is recorded as a test failure,
    // but the buffer is still returned.
    std::vector<unsigned char> bytes(source.GetDataSize(format));
    EXPECT_TRUE(source.GetDataHere(format, bytes.data()));
    return bytes;
}

// What a drag source of the program makes: kind, mode or index, files.
struct SDrag
{
    int kind;
    // Read by kind: the mode for kMaterialFiles, the library index for the other kinds. {1, 1,
    // ...} is thus mode 1, while {2, 3, {}} is library index 3.
    int value;
    std::vector<wxString> files;
};

std::unique_ptr<CMyFileDataObject> MakeSource(const SDrag& drag)
{
    auto source = std::make_unique<CMyFileDataObject>(drag.kind);
    // Mode and index share one slot in SDrag, so the kind decides which setter gets it. Plain
    // files also take the index branch, which is harmless as the tests pass 0 for them.
    if (drag.kind == CMyFileDataObject::kMaterialFiles)
        source->SetMode(drag.value);
    else
        source->SetLibraryIndex(drag.value);
    for (const wxString& file : drag.files)
        source->AddFile(file);
    return source;
}

TEST(FileDataObject, TheRecordTravelsInItsOwnFormat)
{
    const auto owned = MakeSource({CMyFileDataObject::kMaterialFiles, 1, {"/tmp/a b.png", "/tmp/c.wav"}});
    const CMyFileDataObject& source = *owned;
    // GetAllFormats is given no array length, so this size has to keep up with GetFormatCount,
    // which is checked below.
    wxDataFormat formats[2];
    source.GetAllFormats(formats);
    EXPECT_EQ(source.GetFormatCount(), 2u);
    EXPECT_EQ(formats[0], CMyFileDataObject::GetPrivateFormat());
    EXPECT_EQ(formats[1], wxDataFormat(wxDF_FILENAME));
    // What other programs read is the file list alone.
    EXPECT_EQ(source.GetDataSize(formats[1]) + CMyFileDataObject::kRecordSize, source.GetDataSize(formats[0]));

    // Rendering the private format also raises the flag behind IsProducedHere, which the next
    // check relies on.
    const std::vector<unsigned char> bytes = Render(source, formats[0]);
    EXPECT_TRUE(CMyFileDataObject::IsProducedHere());
    // Kind and mode are stored as two 32-bit integers, low byte first: 1, 0, 0, 0 reads as 1 for
    // each. Changing the layout breaks this check and the byte offset used for the token.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8),
              (std::vector<unsigned char>{1, 0, 0, 0, 1, 0, 0, 0}));
    // The token fills bytes 8 to 11, low byte first, so 0x78, 0x56, 0x34, 0x12 would give
    // 0x12345678.
    const int token = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | bytes[11] << 24;
    EXPECT_EQ(token, CMyFileDataObject::GetRunToken()) << "the record carries this run's token";
    EXPECT_NE(token, 0);
    CMyFileDataObject target;
    EXPECT_TRUE(target.SetData(formats[0], bytes.size(), bytes.data()));
    EXPECT_FALSE(CMyFileDataObject::IsProducedHere()) << "read once";
    EXPECT_EQ(target.GetKind(), CMyFileDataObject::kMaterialFiles);
    EXPECT_EQ(target.GetMode(), 1);
    // Stops the test here on a wrong count, since the next line indexes the list.
    ASSERT_EQ(target.GetFilenames().size(), 2u);
    EXPECT_EQ(target.GetFilenames()[0], "/tmp/a b.png");
}

TEST(FileDataObject, OtherDropsArePlainFiles)
{
    // A record counts as this program's own when two things hold: the produced-here flag is still
    // up, and the token matches this run. The cases below break one of them at a time, and the
    // drop then falls back to plain files with kind, mode and index at 0.
    const wxDataFormat privateFormat = CMyFileDataObject::GetPrivateFormat();
    const auto library = MakeSource({CMyFileDataObject::kLibraryEntry, 3, {}});
    const auto material = MakeSource({CMyFileDataObject::kMaterialFiles, 1, {"/tmp/m.png"}});
    const std::vector<unsigned char> foreignList =
        Render(*MakeSource({CMyFileDataObject::kPlainFiles, 0, {"/tmp/x.png"}}), wxDataFormat(wxDF_FILENAME));
    struct SCase
    {
        const char* name;
        // Performs the whole drop on the target and returns what SetData returned. The lambdas
        // capture the sources above by reference, so they must run within this test.
        std::function<bool(CMyFileDataObject&)> drop;
        bool read;
        int kind;
        int mode;
        int index;
        size_t files;
    };
    const SCase cases[] = {
        {"a library entry",
         [&](CMyFileDataObject& t) {
             // Render directly before SetData keeps the flag up, so kind 2 and index 3 come
             // through.
             const auto b = Render(*library, privateFormat);
             return t.SetData(privateFormat, b.size(), b.data());
         },
         true, 2, 0, 3, 0},
        {"another program's list after a material drag of ours",
         [&](CMyFileDataObject& t) {
             Render(*material, privateFormat);  // rendered, never dropped here
             return t.SetData(wxDataFormat(wxDF_FILENAME), foreignList.size(), foreignList.data());
         },
         true, 0, 0, 0, 1},
        {"the record of another copy of the program",
         [&](CMyFileDataObject& t) {
             // The first SetData uses up the flag. The same bytes sent again still carry the right
             // token, yet only their file list is honoured, leaving one plain file.
             auto b = Render(*material, privateFormat);
             CMyFileDataObject drain;
             drain.SetData(privateFormat, b.size(), b.data());  // clears the flag
             return t.SetData(privateFormat, b.size(), b.data());
         },
         true, 0, 0, 0, 1},
        {"a record with another run's token",
         [&](CMyFileDataObject& t) {
             auto b = Render(*material, privateFormat);
             // An XOR with a nonzero value is sure to change the byte, so the token cannot match
             // although the flag is still up.
             b[8] ^= 0x5a;  // what another copy of the program would send
             return t.SetData(privateFormat, b.size(), b.data());
         },
         true, 0, 0, 0, 1},
        {"a record cut short",
         [&](CMyFileDataObject& t) {
             // Six bytes end before the token at byte 8, so SetData fails. The leading 2 must not
             // leak into the target's kind.
             const unsigned char shortRecord[] = {2, 0, 0, 0, 1, 0};
             return t.SetData(privateFormat, sizeof shortRecord, shortRecord);
         },
         false, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        CMyFileDataObject target;
        // Starts from nonzero values so that a drop which leaves old state behind is noticed. Even
        // the failed read is expected to reset both to 0.
        target.SetKind(1);
        target.SetMode(1);
        EXPECT_EQ(c.drop(target), c.read) << c.name;
        EXPECT_EQ(target.GetKind(), c.kind) << c.name;
        EXPECT_EQ(target.GetMode(), c.mode) << c.name;
        EXPECT_EQ(target.GetLibraryIndex(), c.index) << c.name;
        EXPECT_EQ(target.GetFilenames().size(), c.files) << c.name;
    }
}

// A view that records the drop's additions.
class CDropView : public CMainView
{
public:
    // Writes the call down as one string, such as "files 2 mode 0 at 50,20". A null page adds a
    // suffix, so an exact match also proves that a page was passed.
    bool AddFiles(const std::shared_ptr<CZoPage>& page, const wxPoint& point, const wxArrayString& paths,
                  int mode) override
    {
        calls.push_back("files " + std::to_string(paths.size()) + " mode " + std::to_string(mode) + " at " +
                        std::to_string(point.x) + "," + std::to_string(point.y) + (page ? "" : " without page"));
        // Lets a case play a view that refuses the files, which HandleDrop has to report as
        // wxDragNone.
        return acceptFiles;
    }
    bool AddLibraryItemInstance(const std::shared_ptr<CZoPage>& page, const wxPoint& point, int index,
                                int commandId) override
    {
        calls.push_back("instance " + std::to_string(index) + " cmd " + std::to_string(commandId) + " at " +
                        std::to_string(point.x) + "," + std::to_string(point.y) + (page ? "" : " without page"));
        return true;
    }
    std::vector<std::string> calls;
    bool acceptFiles = true;
};

class StageDropTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        // Comes first because the canvas below is a child of the base fixture's m_panel.
        CFrameTest::SetUp();
        m_previousDialogs = SetViewDialogs(std::make_unique<CScriptedDialogs>(m_log));
        m_canvas = new wxPanel(m_panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
        // Gives library index 0 something to name, which makes 1 the first index past the end.
        m_document.GetDocRoot()->AppendEntry(CZoMovieClip::Create());
        m_view.SetDocument(&m_document);
        m_view.SetViewFrame(&m_viewFrame);
        m_view.OnCreate(&m_document, 0);
        // The view is fetched through a callback, and the folder is the one material files must
        // lie in.
        m_target = new CMainCanvasDropTarget(m_canvas, [this] { return &m_view; }, "/tmp/material");
        // The canvas takes ownership of the target, so m_target is just a borrowed pointer.
        m_canvas->SetDropTarget(m_target);
    }
    void TearDown() override
    {
        m_view.SetViewFrame(nullptr);
        // Puts back the dialogs that SetUp replaced, as the scripted ones write to this fixture's
        // m_log.
        SetViewDialogs(std::move(m_previousDialogs));
        CFrameTest::TearDown();
    }
    // Fills the target's data as a drop of the source would.
    void Receive(const SDrag& drag, const wxDataFormat& format)
    {
        // Rendering and reading happen back to back, so a private record is still recognised as
        // this run's own when HandleDrop looks at the data.
        const std::vector<unsigned char> bytes = Render(*MakeSource(drag), format);
        m_target->GetFileData()->SetData(format, bytes.size(), bytes.data());
    }

    // Declared before m_viewFrame, which is constructed with a reference to it.
    Log m_log;
    std::unique_ptr<CViewDialogs> m_previousDialogs;
    wxDocManager m_manager;
    CZoFlashDocument m_document;
    CFakeFrame m_viewFrame{m_log};
    CDropView m_view;
    wxPanel* m_canvas = nullptr;
    CMainCanvasDropTarget* m_target = nullptr;
};

TEST_F(StageDropTest, DropsAddAtThePagePointUnderThePointer)
{
    const wxDataFormat privateFormat = CMyFileDataObject::GetPrivateFormat();
    const wxDataFormat fileList(wxDF_FILENAME);
    // Material files are filtered one by one against the folder: of /tmp/materials/item.png and
    // /tmp/material/a/image/b.png only the second is passed on. If none remains, AddFiles is not
    // called and the result is wxDragNone. Plain files skip this filter, so /tmp/a.png is
    // accepted.
    const struct
    {
        const char* name;
        SDrag source;
        wxDataFormat format;
        bool acceptFiles;
        wxDragResult result;
        std::vector<std::string> calls;
    } cases[] = {
        {"files of another program",
         SDrag{0, 0, {"/tmp/a.png", "/tmp/b.png"}},
         fileList,
         true,
         wxDragCopy,
         {"files 2 mode 0 at 50,20"}},
        {"a background material",
         SDrag{1, 1, {"/tmp/material/sky/image/back.png"}},
         privateFormat,
         true,
         wxDragCopy,
         {"files 1 mode 1 at 50,20"}},
        {"an item material",
         SDrag{1, 0, {"/tmp/material/art/image/item.png"}},
         privateFormat,
         true,
         wxDragCopy,
         {"files 1 mode 0 at 50,20"}},
        {"a material outside the material folder",
         SDrag{1, 0, {"/tmp/elsewhere/item.png"}},
         privateFormat,
         true,
         wxDragNone,
         {}},
        {"a material that climbs out of the folder",
         SDrag{1, 0, {"/tmp/material/../secret.png"}},
         privateFormat,
         true,
         wxDragNone,
         {}},
        {"a material folder's neighbour of the same stem",
         SDrag{1, 0, {"/tmp/materials/item.png", "/tmp/material/a/image/b.png"}},
         privateFormat,
         true,
         wxDragCopy,
         {"files 1 mode 0 at 50,20"}},
        {"refused files", SDrag{0, 0, {"/tmp/a.png"}}, fileList, false, wxDragNone, {"files 1 mode 0 at 50,20"}},
        {"a library entry", SDrag{2, 0, {}}, privateFormat, true, wxDragCopy, {"instance 0 cmd 8383 at 50,20"}},
        {"an index past the library", SDrag{2, 1, {}}, privateFormat, true, wxDragNone, {}},
        {"a negative index", SDrag{2, -1, {}}, privateFormat, true, wxDragNone, {}},
    };
    for (const auto& c : cases) {
        // The view is shared by all cases, so calls left from the previous one would spoil the
        // comparison.
        m_view.calls.clear();
        m_view.acceptFiles = c.acceptFiles;
        Receive(c.source, c.format);
        // The canvas is 200 by 100 with its centre at 100,50, so the pointer at 150,70 gives the
        // page point 50,20.
        EXPECT_EQ(m_target->HandleDrop(150, 70, wxDragCopy), c.result) << c.name;
        EXPECT_EQ(m_view.calls, c.calls) << c.name;
    }
    // The log is not cleared in the loop, so this covers every case, the refused ones included.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "beep"), 0) << "a page was selected throughout";
}

TEST_F(StageDropTest, WithoutASelectedPageTheDropBeepsAndSaysSo)
{
    m_document.GetDocRoot()->RemovePage(0);
    // Without this stop, a page still selected would send the drop down the normal path.
    ASSERT_EQ(m_view.GetCurrentPage(), nullptr);
    Receive(SDrag{0, 0, {"/tmp/a.png"}}, wxDataFormat(wxDF_FILENAME));
    // Drops whatever setup and page removal logged, since the comparison below is exact and
    // ordered: first the beep, then the message.
    m_log.clear();
    EXPECT_EQ(m_target->HandleDrop(10, 10, wxDragCopy), wxDragNone);
    EXPECT_EQ(m_log, (Log{"beep", "message No page has been selected.\nTo perform this operation, you need to "
                                  "previously select a page. (warning)"}));
    EXPECT_TRUE(m_view.calls.empty());
}

TEST_F(StageDropTest, NoViewNoDrop)
{
    // Built with neither view callback nor folder, and not set on the canvas, which would delete
    // the fixture's target. The test therefore owns it.
    auto* orphan = new CMainCanvasDropTarget(m_canvas);
    std::unique_ptr<CMainCanvasDropTarget> owned(orphan);
    EXPECT_EQ(orphan->HandleDrop(10, 10, wxDragCopy), wxDragNone) << "the canvas is in no document frame";
    EXPECT_TRUE(m_view.calls.empty());
}

}  // namespace
