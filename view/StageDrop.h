#pragma once
// Files dropped on the stage. Drags of this program carry a file list and a
// small record of what is dragged: plain files, material files (with the
// material's mode) or a library entry (with its index). Other programs take
// the plain file list; the record travels in a private format of its own,
// together with the list, so the list that other programs read stays clean.
// A drop of another program's file list is plain files with mode 0.
#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <functional>

class CMainView;

// The folder "material" beside the program, with a trailing separator; empty
// when there is none.
wxString GetMaterialFolder();

class CMyFileDataObject : public wxFileDataObject
{
public:
    // What is dragged.
    enum EKind
    {
        kPlainFiles = 0,
        kMaterialFiles = 1,
        kLibraryEntry = 2,
    };
    // The record: kind, then the mode or the library index, then this run's
    // token; three 32-bit little-endian integers ahead of the file list. A
    // record is trusted only with the token of this very run.
    static constexpr size_t kRecordSize = 12;

    explicit CMyFileDataObject(int kind = kPlainFiles);

    // The private format first, then the plain file list.
    static wxDataFormat GetPrivateFormat();

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formats, Direction dir = Get) const override;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* buf) const override;
    bool SetData(const wxDataFormat& format, size_t len, const void* buf) override;
    using wxFileDataObject::GetDataHere;
    using wxFileDataObject::GetDataSize;
    using wxFileDataObject::SetData;

    virtual int GetKind() const { return m_kind; }
    virtual void SetKind(int kind) { m_kind = kind; }
    virtual int GetMode() const { return m_mode; }
    virtual void SetMode(int mode) { m_mode = mode; }
    virtual int GetLibraryIndex() const { return m_libraryIndex; }
    virtual void SetLibraryIndex(int index) { m_libraryIndex = index; }

    // A number drawn once per run, never 0.
    static int GetRunToken();

    // Set while this program has rendered a drag's record and no drop of
    // this program has read it yet.
    static bool IsProducedHere();

private:
    void ClearRecord();

    int m_kind;
    int m_mode = 0;
    int m_libraryIndex = 0;
};

class CMainCanvasDropTarget : public wxFileDropTarget
{
public:
    // The view the canvas shows, or none.
    using ViewFinder = std::function<CMainView*()>;

    // By default the view is that of the document frame the canvas sits in,
    // and material drops are taken from the program's material folder only.
    explicit CMainCanvasDropTarget(wxWindow* canvas, ViewFinder findView = ViewFinder(),
                                   const wxString& materialFolder = GetMaterialFolder());

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    // Never used: OnData handles every drop.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString&) override { return true; }

    // Adds what the data object holds at the point of the canvas (client
    // coordinates): files through the view's add-files operation, a library
    // entry as an instance.
    wxDragResult HandleDrop(wxCoord x, wxCoord y, wxDragResult def);

    CMyFileDataObject* GetFileData() const;

private:
    // Whether the path, with its dots resolved, lies inside the material
    // folder.
    bool IsMaterialPath(const wxString& path) const;

    wxWindow* m_canvas;
    ViewFinder m_findView;
    wxString m_materialFolder;
};
