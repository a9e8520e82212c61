#pragma once
// The photo wizard: the kind of album, then an album template, then the
// photos. It only collects the three choices; CDigiCamAlbumCreator builds
// the document from them.
#include <wx/arrstr.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/wizard.h>

class CDigicamTemplateListView;
class wxRadioButton;

// The photos chosen, as 88 x 88 pictures in one row; each item keeps a copy
// of its photo's path.
class CDigicamFileListView : public wxListView
{
public:
    static constexpr int kIconSide = 88;

    CDigicamFileListView(wxWindow* parent, const wxSize& size, const wxString& name);
    ~CDigicamFileListView() override;

    // Shows the photo; a picture that does not load is refused with a
    // message and gives false.
    virtual bool AddPhoto(const wxString& path);
    virtual void RemovePhoto(long index);
    virtual wxString GetItemPath(long index) const;
    virtual void ArrangeInRow(int flag = wxLIST_ALIGN_DEFAULT);
    virtual bool SwapItems(long a, long b);

    // The photo fitted into the icon box on the window colour.
    static wxImage MakeIcon(const wxImage& photo, const wxSize& box, const wxColour& paper);

private:
    wxImageList m_images;
};

class CSelectDigicamViewTypePage : public wxWizardPageSimple
{
public:
    explicit CSelectDigicamViewTypePage(wxWizard* parent);
    const wxString& GetAlbumKind() const { return m_kind; }
    // As a click on the button of the kind does.
    void ChooseKind(bool slideShow);

private:
    void OnRadio(wxCommandEvent& event);

    wxRadioButton* m_album;
    wxRadioButton* m_slideShow;
    wxString m_kind;

    wxDECLARE_EVENT_TABLE();
};

class CSelectDigicamAlbumTemplatePage : public wxWizardPageSimple
{
public:
    explicit CSelectDigicamAlbumTemplatePage(wxWizard* parent);
    virtual wxString GetSelectedTemplate() const;
    CDigicamTemplateListView* GetList() const { return m_list; }

private:
    CDigicamTemplateListView* m_list;
};

class CSelectDigicamAlbumFilesPage : public wxWizardPageSimple
{
public:
    enum EButton
    {
        kAdd = 0,
        kRemove = 1,
        kMoveLeft = 2,
        kMoveRight = 3,
    };
    explicit CSelectDigicamAlbumFilesPage(wxWizard* parent);
    virtual int GetPhotoCount() const { return m_list->GetItemCount(); }
    virtual void GetPhotos(wxArrayString& photos) const;
    CDigicamFileListView* GetList() const { return m_list; }

    // The button's action, as a click on it does.
    void RunButton(int id);

private:
    void OnButton(wxCommandEvent& event);
    void OnUpdateButton(wxUpdateUIEvent& event);
    void AddPhotos();
    void RemoveSelected();
    void MoveSelected(int step);

    CDigicamFileListView* m_list;

    wxDECLARE_EVENT_TABLE();
};

class CDigiCamAlbumWizard : public wxWizard
{
public:
    // No folder: "digicam" beside the program.
    CDigiCamAlbumWizard(wxWindow* parent, const wxString& title, const wxString& digicamFolder = wxString());

    // Runs from the first page; true when finished.
    virtual bool Run();
    virtual wxString GetTemplate() const;
    virtual void GetPhotos(wxArrayString& photos) const;
    const wxString& GetAlbumKind() const { return m_kind; }

    CSelectDigicamViewTypePage* GetViewTypePage() const { return m_viewType; }
    CSelectDigicamAlbumTemplatePage* GetTemplatePage() const { return m_template; }
    CSelectDigicamAlbumFilesPage* GetPhotoPage() const { return m_photos; }
    // The folder of the kind's templates.
    wxString GetKindFolder(const wxString& kind) const;

private:
    void OnPageChanged(wxWizardEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);

    wxString m_folder;
    CSelectDigicamViewTypePage* m_viewType;
    CSelectDigicamAlbumTemplatePage* m_template;
    CSelectDigicamAlbumFilesPage* m_photos;
    wxString m_kind;

    wxDECLARE_EVENT_TABLE();
};
