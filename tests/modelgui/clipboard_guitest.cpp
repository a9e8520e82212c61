// Copy and paste through the system clipboard: the model's data objects with
// their private formats and token, fetching by type, and pasted pictures.
#include "model/clipboard/ZoClipboard.h"
#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/regex.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace NPropId;
// Puts data objects or raw bytes on the system clipboard, fetches them back by type, and checks
// what arrives and what is refused. Offer opens and closes the clipboard itself, and so does
// Paste, so neither belongs inside a scope that already holds a COpenClipboard. The fixture swaps
// in an assertion handler for the length of a test and clears the clipboard afterwards, since the
// clipboard outlives the test. CMessageCatcher has to exist before the fetch whose message box it
// should answer.
typedef CZoDataObject_Common::ObjectList ObjectList;
typedef std::vector<unsigned char> Bytes;

namespace {

// Answers message boxes instead of showing them and keeps their texts.
class CMessageCatcher : public wxModalDialogHook
{
public:
    // Registration lasts as long as the object, so the scope of a catcher decides which dialogs it
    // answers.
    CMessageCatcher() { Register(); }
    ~CMessageCatcher() override { Unregister(); }
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        // Another kind of dialog gives null here and is recorded as a placeholder, so it still
        // counts in the tests that check the number of messages.
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        messages.push_back(box ? box->GetMessage() : wxString("(not a message box)"));
        // A result other than wxID_NONE keeps the dialog from being shown and becomes the return
        // value of ShowModal, so the test does not block.
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Counts the detaching of its copies' resources.
class CDetachProbe : public zolib::inherit<CZoObj, IZoCreateCopy>
{
public:
    static std::shared_ptr<CDetachProbe> Create() { return ZoCreate<CDetachProbe>(); }
    int GetClassId() const override { return 2; }
    CZoObjPtr CreateNew() const override { return Create(); }
    const TagIdSet& GetTagSet() const override
    {
        static const TagIdSet ids = ZoTagSet({&kTitle});
        return ids;
    }
    // The counter belongs to one object, so a test can tell a detached copy from an original that
    // was left alone.
    void DetachResources() override { ++detached; }
    int detached = 0;
};

// Puts the data object on the clipboard (which owns it from then on).
void Offer(wxDataObject* data)
{
    // ASSERT_TRUE needs a function returning void, and its failure leaves Offer alone; the calling
    // test goes on.
    ASSERT_TRUE(wxTheClipboard->Open());
    // SetData replaces the previous contents, so successive offers in one test do not add up.
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

// wxCustomDataObject copies the bytes, so the caller's buffer may be a temporary.
void OfferBytes(const wxString& format, const Bytes& bytes)
{
    auto* data = new wxCustomDataObject(wxDataFormat(format));
    data->SetData(bytes.size(), bytes.data());
    Offer(data);
}

// Opens the clipboard for the scope of one paste.
class COpenClipboard
{
public:
    // The result is kept so that the destructor closes the clipboard only when this object opened
    // it.
    COpenClipboard() { m_open = wxTheClipboard->Open(); }
    ~COpenClipboard()
    {
        if (m_open)
            wxTheClipboard->Close();
    }
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// Fetches in the constructor of TKind and hands the objects out of it. The result is null both
// when the clipboard lacks the format of that kind and when its data is refused. The guard is
// declared before the data object, so the clipboard closes after that object is gone.
template <class TKind>
CZoDataObject_Common::ObjectListPtr Paste()
{
    COpenClipboard open;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(open.IsOpen());
    TKind data(*wxTheClipboard);
    return data.HasObjects() ? data.TakeObjects() : nullptr;
}

Bytes Encode(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 10);
    return image;
}

// Writes the most significant byte first: 70000 is 0x00011170 and becomes 00 01 11 70. The caller
// must leave four bytes from the given position.
void PutBig32(Bytes& b, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// The platform clipboard asserts when another program offers a format and
// then delivers no bytes for it; any other assertion fails the test.
int g_emptyDeliveries = 0;
void CountEmptyDeliveries(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg)
{
    // Substrings are compared because the file may come with its path and the message may hold
    // further details.
    if (file.Contains("clipbrd") && msg.Contains("error retrieving data"))
        ++g_emptyDeliveries;
    else
        ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
}

class Clipboard : public testing::Test
{
protected:
    void SetUp() override { m_oldHandler = wxSetAssertHandler(CountEmptyDeliveries); }
    void TearDown() override
    {
        // The old handler returns before the clipboard is cleared, so an assertion raised while
        // clearing goes to it and not to the counter.
        wxSetAssertHandler(m_oldHandler);
        Clear();
    }
    static void Clear()
    {
        // If the clipboard cannot be opened, nothing is cleared and no failure is reported.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
    }
    wxAssertHandler_t m_oldHandler = nullptr;
};

TEST_F(Clipboard, EachKindHasOneFormatNamedAfterThisRun)
{
    const wxString guid = GetInstanceGuid();
    // The pattern is a version 4 UUID in braces and upper case: the third group starts with 4, the
    // fourth with 8, 9, A or B.
    EXPECT_TRUE(wxRegEx("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$").Matches(guid))
        << guid;
    // Comparing addresses shows that the identifier is one stored object. The format names contain
    // it, so a value that changed during the run would break pasting.
    EXPECT_EQ(&GetInstanceGuid(), &GetInstanceGuid());
    RegisterClipboardFormats();

    const ObjectList none;
    CZoDataObject_Library library(none);
    CZoDataObject_Page page(none);
    CZoDataObject_Item item(none);
    CZoDataObject_Effect effect(none);
    struct Case { const CZoDataObject_Common* data; const char* literal; };
    const Case cases[] = {
        {&library, "quorvex_clip"}, {&page, "quorvex_page"}, {&item, "quorvex_item"}, {&effect, "quorvex_effect"},
    };
    for (const Case& c : cases) {
        const wxString name = wxString(c.literal) + "[" + guid + "]";
        EXPECT_EQ(c.data->GetFormatName(), name);
        for (auto dir : {wxDataObject::Get, wxDataObject::Set}) {
            EXPECT_EQ(c.data->GetFormatCount(dir), 1u) << c.literal;
            EXPECT_EQ(c.data->GetPreferredFormat(dir).GetId(), name);
            // Room for one format suffices because the count is one; GetAllFormats is not told the
            // array's size.
            wxDataFormat formats[1];
            c.data->GetAllFormats(formats, dir);
            EXPECT_EQ(formats[0].GetId(), name);
        }
        // The size is that of the token, so it is 4 even though these objects were built from an
        // empty list.
        EXPECT_EQ(c.data->GetDataSize(wxDataFormat(name)), 4u);
        EXPECT_EQ(c.data->GetDataSize(wxDF_UNICODETEXT), 0u);
        unsigned char buf[4] = {};
        EXPECT_FALSE(c.data->GetDataHere(wxDF_UNICODETEXT, buf));
        // A null buffer is refused even for the object's own format.
        EXPECT_FALSE(c.data->GetDataHere(wxDataFormat(name), nullptr));
    }
    // The name is built once: a second object of a kind answers the very same text.
    EXPECT_EQ(&CZoDataObject_Page(none).GetFormatName(), &page.GetFormatName());
}

TEST_F(Clipboard, EveryKindRoundTripsAsCopies)
{
    auto rect = CZoRectItem::Create();
    rect->SetString(kTitle, "Rectangle1");
    auto text = CZoTextItem::Create();
    text->SetDouble(kWidth, 321.5);
    auto page = CZoPage::Create();
    page->SetString(kTitle, "Page7");
    page->AppendItem(CZoOvalItem::Create());
    auto clip = CZoMovieClip::Create();
    clip->SetString(kTitle, "Clip1");
    auto pad = CZoDrawingPad::Create();
    pad->SetDrawingPad(true);
    auto folder = CZoFolder::Create();
    folder->SetString(kTitle, "Folder1");
    auto effect = CZoSfxUnit::Create();
    effect->SetInt(kEffectId, 1234);

    // The two maps hold an object's own properties, so equal maps say nothing of child objects;
    // the page's item is checked separately below. The ASSERT lines leave only the lambda, before
    // a null or shorter list could be indexed.
    auto check = [](const CZoDataObject_Common::ObjectListPtr& got, const ObjectList& sent) {
        ASSERT_TRUE(got);
        ASSERT_EQ(got->size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            const CZoObjTypes::CZoObjPtr& copy = (*got)[i];
            ASSERT_TRUE(copy);
            EXPECT_NE(copy, sent[i]) << "the clipboard holds copies";
            EXPECT_EQ(copy->GetClassId(), sent[i]->GetClassId());
            EXPECT_EQ(copy->GetStringMap(), sent[i]->GetStringMap());
            EXPECT_EQ(copy->GetNumberMap(), sent[i]->GetNumberMap());
        }
    };

    const ObjectList items{rect, text};
    Offer(new CZoDataObject_Item(items));
    // The kinds that were not copied fall through.
    EXPECT_FALSE(Paste<CZoDataObject_Effect>());
    EXPECT_FALSE(Paste<CZoDataObject_Page>());
    EXPECT_FALSE(Paste<CZoDataObject_Library>());
    // TakeObjects empties only the data object built for this paste. The clipboard's set stays
    // available, as the next paste shows.
    const auto first = Paste<CZoDataObject_Item>();
    check(first, items);
    // Every paste of the same copy receives the same copies.
    EXPECT_EQ(Paste<CZoDataObject_Item>(), first);

    const ObjectList pages{page};
    Offer(new CZoDataObject_Page(pages));
    EXPECT_FALSE(Paste<CZoDataObject_Item>());
    const auto pasted = Paste<CZoDataObject_Page>();
    check(pasted, pages);
    auto pastedPage = std::dynamic_pointer_cast<CZoPage>((*pasted)[0]);
    ASSERT_TRUE(pastedPage);
    ASSERT_EQ(pastedPage->GetItemCount(), 1);
    // The item inside the page must be a copy too, or editing the pasted page would change the
    // original.
    EXPECT_NE(pastedPage->GetItem(0), page->GetItem(0));

    const ObjectList library{clip, pad, folder};
    Offer(new CZoDataObject_Library(library));
    check(Paste<CZoDataObject_Library>(), library);

    const ObjectList effects{effect};
    Offer(new CZoDataObject_Effect(effects));
    EXPECT_FALSE(Paste<CZoDataObject_Library>());
    check(Paste<CZoDataObject_Effect>(), effects);
}

TEST_F(Clipboard, CopiesAreDetachedAndUncopyableObjectsLeftOut)
{
    auto probe = CDetachProbe::Create();
    probe->SetString(kTitle, "probe");
    // The document root comes first on purpose: the probe's copy must move up to index 0 instead
    // of leaving a null gap.
    CZoDataObject_Item data(ObjectList{CZoDocRoot::Create(), probe});
    EXPECT_EQ(probe->detached, 0);
    const auto copies = data.TakeObjects();
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->size(), 1u);
    auto copy = std::dynamic_pointer_cast<CDetachProbe>((*copies)[0]);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, probe);
    // Exactly one call on the copy, while the original's count was still 0 after the data object
    // was built.
    EXPECT_EQ(copy->detached, 1);
    EXPECT_EQ(copy->GetString(kTitle), "probe");
    // Taking empties the object.
    EXPECT_FALSE(data.HasObjects());
    EXPECT_FALSE(data.TakeObjects());
}

TEST_F(Clipboard, ForeignDataIsRefused)
{
    auto rect = CZoRectItem::Create();
    Offer(new CZoDataObject_Item(ObjectList{rect}));
    // An empty object is enough to learn the name, which depends on the kind and the run but not
    // on the contents.
    const wxString format = CZoDataObject_Item(ObjectList{}).GetFormatName();

    // What the clipboard carries is the 4-byte token alone.
    Bytes token;
    {
        // The inner scope closes the clipboard before Paste opens it again.
        COpenClipboard open;
        wxCustomDataObject raw{wxDataFormat(format)};
        ASSERT_TRUE(wxTheClipboard->GetData(raw));
        ASSERT_EQ(raw.GetSize(), 4u);
        token.assign(static_cast<const unsigned char*>(raw.GetData()),
                     static_cast<const unsigned char*>(raw.GetData()) + 4);
    }
    // The unaltered copy is accepted first, so the refusals below come from what each step
    // changes.
    EXPECT_TRUE(Paste<CZoDataObject_Item>());

    // Another instance's copy has its own run identifier in the name.
    OfferBytes("quorvex_item[{00000000-0000-4000-8000-000000000000}]", token);
    EXPECT_FALSE(Paste<CZoDataObject_Item>());

    // Our format with another token, or too few bytes.
    Bytes other = token;
    // Flipping one bit guarantees a different token of the same length.
    other[0] ^= 0x01;
    OfferBytes(format, other);
    EXPECT_FALSE(Paste<CZoDataObject_Item>());
    // These three bytes are correct, so the length alone causes the refusal.
    OfferBytes(format, Bytes(token.begin(), token.begin() + 3));
    EXPECT_FALSE(Paste<CZoDataObject_Item>());

    // Setting data drops what the object held, also when it is refused.
    CZoDataObject_Item data(ObjectList{rect});
    EXPECT_FALSE(data.SetData(wxDataFormat(format), other.size(), other.data()));
    EXPECT_FALSE(data.HasObjects());
    EXPECT_FALSE(data.SetData(wxDataFormat(format), 4, nullptr));
    // Data in a foreign format is turned away before the held objects are dropped, unlike a bad
    // token in the object's own format.
    CZoDataObject_Item kept(ObjectList{rect});
    EXPECT_FALSE(kept.SetData(wxDF_UNICODETEXT, token.size(), token.data()));
    EXPECT_TRUE(kept.HasObjects());
}

TEST_F(Clipboard, EmptyClipboardGivesNothing)
{
    Clear();
    CMessageCatcher catcher;
    COpenClipboard open;
    ASSERT_TRUE(open.IsOpen());
    EXPECT_FALSE(zowx::CDataObjectGetter<zowx::CBitmapDataObject>(*wxTheClipboard).ok);
    EXPECT_FALSE(zowx::CDataObjectGetter<wxTextDataObject>(*wxTheClipboard).ok);
    EXPECT_FALSE(CZoDataObject_Page(*wxTheClipboard).HasObjects());
    // A missing picture is not an error to the user: the message appears for picture data that was
    // found but could not be used.
    EXPECT_TRUE(catcher.messages.empty());
}

TEST_F(Clipboard, TextIsFetchedByType)
{
    // The accented letter takes two bytes in UTF-8, so a wrong conversion on the way would show.
    Offer(new wxTextDataObject(wxString::FromUTF8("Caf\xc3\xa9 text")));
    COpenClipboard open;
    zowx::CDataObjectGetter<wxTextDataObject> text(*wxTheClipboard);
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.object.GetText(), wxString::FromUTF8("Caf\xc3\xa9 text"));
    EXPECT_FALSE(zowx::CDataObjectGetter<zowx::CBitmapDataObject>(*wxTheClipboard).ok);
}

TEST_F(Clipboard, PicturesFromOtherPrograms)
{
    const wxImage picture = Picture(5, 3);
    Bytes hugePng = Encode(picture, wxBITMAP_TYPE_PNG);
    // Width and height are the first fields of the PNG header chunk: 8 bytes of signature, 4 of
    // length and 4 of chunk type put them at 16 and 20.
    PutBig32(hugePng, 16, 70000);
    PutBig32(hugePng, 20, 70000);
    Bytes hugeBmp = Encode(picture, wxBITMAP_TYPE_BMP);
    // BMP stores numbers with the lowest byte first, so 70000 (0x00011170) is 70 11 01 00. The
    // fourth byte is already zero, as the real sizes are 5 and 3.
    hugeBmp[18] = 0x70, hugeBmp[19] = 0x11, hugeBmp[20] = 0x01;  // width 70000
    hugeBmp[22] = 0x70, hugeBmp[23] = 0x11, hugeBmp[24] = 0x01;  // height 70000
    Bytes topDownBmp = Encode(picture, wxBITMAP_TYPE_BMP);
    // A negative height marks rows stored from the top; -3 is 0xFFFFFFFD, lowest byte first. The
    // picture must still come out 3 pixels high.
    topDownBmp[22] = 0xFD, topDownBmp[23] = 0xFF, topDownBmp[24] = 0xFF, topDownBmp[25] = 0xFF;  // height -3
    Bytes hugeJpeg = Encode(picture, wxBITMAP_TYPE_JPEG);
    // Starts behind the two-byte start marker and looks for the baseline frame header, FF C0. Two
    // bytes of length and one of precision follow the marker, so the height begins at i + 5 and
    // the width at i + 7. The loop bound keeps i + 8 inside the data.
    for (size_t i = 2; i + 8 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            hugeJpeg[i + 5] = 0xFF, hugeJpeg[i + 6] = 0xFF;  // height 65535
            hugeJpeg[i + 7] = 0xFF, hugeJpeg[i + 8] = 0xFF;  // width 65535
            break;
        }
    const Bytes png = Encode(picture, wxBITMAP_TYPE_PNG);
    const Bytes jpeg = Encode(picture, wxBITMAP_TYPE_JPEG);
    // Forty bytes end before the frame header, so the picture's size cannot be read.
    const Bytes truncatedJpeg(jpeg.begin(), jpeg.begin() + 40);

    struct Case { const char* what; const char* format; Bytes bytes; bool taken; };
    const Case cases[] = {
        {"PNG", "image/png", png, true},
        {"BMP", "image/bmp", Encode(picture, wxBITMAP_TYPE_BMP), true},
        {"BMP stored top row first", "image/bmp", topDownBmp, true},
        {"JPEG", "image/jpeg", jpeg, true},
        {"PNG that is no PNG", "image/png", Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'}, false},
        {"PNG cut short", "image/png", Bytes(png.begin(), png.begin() + png.size() / 2), false},
        {"PNG above the size cap", "image/png", hugePng, false},
        {"BMP above the size cap", "image/bmp", hugeBmp, false},
        {"BMP that is a PNG", "image/bmp", png, false},
        {"JPEG above the size cap", "image/jpeg", hugeJpeg, false},
        {"JPEG cut in its header", "image/jpeg", truncatedJpeg, false},
        {"empty PNG", "image/png", Bytes{}, false},
        {"empty JPEG", "image/jpeg", Bytes{}, false},
    };
    // The counter is global and may hold deliveries from earlier tests.
    g_emptyDeliveries = 0;
    for (const Case& c : cases) {
        OfferBytes(c.format, c.bytes);
        // A new catcher for each case makes the message count belong to that case alone.
        CMessageCatcher catcher;
        COpenClipboard open;
        ASSERT_TRUE(open.IsOpen());
        zowx::CDataObjectGetter<zowx::CBitmapDataObject> getter(*wxTheClipboard);
        EXPECT_EQ(getter.ok, c.taken) << c.what;
        if (c.taken) {
            ASSERT_TRUE(getter.object.GetBitmap().IsOk()) << c.what;
            EXPECT_EQ(getter.object.GetBitmap().GetSize(), wxSize(5, 3)) << c.what;
            EXPECT_TRUE(catcher.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(catcher.messages.size(), 1u) << c.what;
            EXPECT_EQ(catcher.messages[0], "Failed to paste image. The image may be too large.") << c.what;
        }
    }
    // One for the empty PNG and one for the empty JPEG.
    EXPECT_EQ(g_emptyDeliveries, 2);
}

TEST_F(Clipboard, BadPictureKeepsThePreviousBitmap)
{
    // The first two bytes are a BMP signature, but the header is cut off; for the PNG and JPEG
    // formats even the signature is wrong.
    const Bytes bad{'B', 'M', 0, 0};
    for (const char* format : {"image/png", "image/bmp", "image/jpeg"}) {
        zowx::CBitmapDataObject object(wxBitmap(Picture(2, 2)));
        const wxBitmap before = object.GetBitmap();
        OfferBytes(format, bad);
        CMessageCatcher catcher;
        COpenClipboard open;
        EXPECT_FALSE(zowx::FetchClipboardData(*wxTheClipboard, object)) << format;
        // IsSameAs compares the shared bitmap data and not pixels, so this holds only if the
        // object's bitmap was never replaced.
        EXPECT_TRUE(object.GetBitmap().IsSameAs(before)) << format;
        EXPECT_EQ(catcher.messages.size(), 1u) << format;
    }
    // A good picture replaces it.
    zowx::CBitmapDataObject object(wxBitmap(Picture(2, 2)));
    // The size differs from the 2 by 2 start bitmap, so the size check proves the replacement.
    OfferBytes("image/jpeg", Encode(Picture(6, 4), wxBITMAP_TYPE_JPEG));
    COpenClipboard open;
    EXPECT_TRUE(zowx::FetchClipboardData(*wxTheClipboard, object));
    EXPECT_EQ(object.GetBitmap().GetSize(), wxSize(6, 4));
}

} // namespace
