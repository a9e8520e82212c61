#pragma once
// Copy and paste of document objects and pictures.
//
// Copied items, pages, library objects and effect units never leave the
// process: the clipboard receives a private format whose name carries this
// run's identifier, and a 4-byte token that only this run recognises. The
// copies themselves wait in one process-wide holder. Another instance, or
// another program, sees a format it does not know, so pasting works only in
// the instance that copied.
#include "foundation/widgets/Controls.h"
#include "model/core/ZoObjTypes.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <memory>
#include <vector>

// The identifier of this run: a random GUID in its 38-character form with
// braces, made once per process. When no random source is available it is
// the text of the general error message instead.
const wxString& GetInstanceGuid();

// The clipboard data object of the model: one private format, in both
// directions, for one kind of copied object.
class CZoDataObject_Common : public wxDataObject
{
public:
    typedef std::vector<CZoObjTypes::CZoObjPtr> ObjectList;
    typedef std::shared_ptr<ObjectList> ObjectListPtr;

    // Holds copies of the objects, with their shared image resources
    // detached. Objects that cannot be copied are left out.
    explicit CZoDataObject_Common(const ObjectList& objects);
    ~CZoDataObject_Common() override;

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formats, Direction dir = Get) const override;
    // 4 (the token) for the kind's format, 0 for any other.
    size_t GetDataSize(const wxDataFormat& format) const override;
    // Hands the copies to the holder and writes the token.
    bool GetDataHere(const wxDataFormat& format, void* buf) const override;
    // Takes the holder's copies when the buffer carries this run's token.
    bool SetData(const wxDataFormat& format, size_t len, const void* buf) override;

    // "<kind literal>[<run identifier>]", built once per kind.
    virtual const wxString& GetFormatName() const;
    virtual wxString GetKindLiteral() const = 0;
    // The kind's static name, empty until GetFormatName first builds it.
    virtual wxString& GetNameBuffer() const = 0;
    // Fills the object from the clipboard (opened by the caller); it is left
    // empty when the clipboard does not hold this kind from this run.
    virtual void TakeFromClipboard(wxClipboard& clipboard);
    // Whether the object holds at least one copied object.
    virtual bool HasObjects() const;
    // The copies; the object is left empty.
    virtual ObjectListPtr TakeObjects();

protected:
    CZoDataObject_Common() = default;

private:
    wxDataFormat GetKindFormat() const { return wxDataFormat(GetFormatName()); }

    ObjectListPtr m_objects;
};

// Library objects: movie clips, drawing pads and folders.
class CZoDataObject_Library : public CZoDataObject_Common
{
public:
    explicit CZoDataObject_Library(const ObjectList& objects) : CZoDataObject_Common(objects) {}
    explicit CZoDataObject_Library(wxClipboard& clipboard) { TakeFromClipboard(clipboard); }
    wxString GetKindLiteral() const override { return "quorvex_clip"; }
    wxString& GetNameBuffer() const override;
};

class CZoDataObject_Page : public CZoDataObject_Common
{
public:
    explicit CZoDataObject_Page(const ObjectList& objects) : CZoDataObject_Common(objects) {}
    explicit CZoDataObject_Page(wxClipboard& clipboard) { TakeFromClipboard(clipboard); }
    wxString GetKindLiteral() const override { return "quorvex_page"; }
    wxString& GetNameBuffer() const override;
};

class CZoDataObject_Item : public CZoDataObject_Common
{
public:
    explicit CZoDataObject_Item(const ObjectList& objects) : CZoDataObject_Common(objects) {}
    explicit CZoDataObject_Item(wxClipboard& clipboard) { TakeFromClipboard(clipboard); }
    wxString GetKindLiteral() const override { return "quorvex_item"; }
    wxString& GetNameBuffer() const override;
};

// An effect unit.
class CZoDataObject_Effect : public CZoDataObject_Common
{
public:
    explicit CZoDataObject_Effect(const ObjectList& objects) : CZoDataObject_Common(objects) {}
    explicit CZoDataObject_Effect(wxClipboard& clipboard) { TakeFromClipboard(clipboard); }
    wxString GetKindLiteral() const override { return "quorvex_effect"; }
    wxString& GetNameBuffer() const override;
};

// Called once at start-up. Each kind's format name is still built only when
// it is first asked for.
void RegisterClipboardFormats();

namespace zowx {

// Fetches one kind of data from the clipboard into the data object and
// answers whether the object now holds usable data. The platform clipboard
// reports success for a format it delivered even when the data object
// refused the bytes, so the content is checked as well.
bool FetchClipboardData(wxClipboard& clipboard, wxDataObject& object);
// The model's kinds hold usable data when they hold objects.
bool FetchClipboardData(wxClipboard& clipboard, CZoDataObject_Common& object);
// A picture from the clipboard: PNG, else BMP, else JPEG, decoded with the
// length delivered and refused before decoding when its size is above the
// cap. Bad data shows the paste failure message and keeps the object's
// previous bitmap; the answer is whether a picture was taken.
bool FetchClipboardData(wxClipboard& clipboard, CBitmapDataObject& object);

// One kind of data fetched from the system clipboard for one paste. The
// getter is made while the clipboard is open, read, and destroyed before it
// is closed.
template <class T>
class CDataObjectGetter
{
public:
    explicit CDataObjectGetter(wxClipboard& clipboard) : ok(FetchClipboardData(clipboard, object)) {}
    virtual ~CDataObjectGetter() = default;

    CDataObjectGetter(const CDataObjectGetter&) = delete;
    CDataObjectGetter& operator=(const CDataObjectGetter&) = delete;

    T object;
    // Whether the clipboard delivered usable data into the object.
    bool ok;
};

} // namespace zowx
