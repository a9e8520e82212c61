/*
 * Collects what an album needs in three chained wizard pages: a kind, a template and an ordered
 * list of photos. OnPageChanged carries the kind from the first page into the choice of template
 * folder for the second, and OnUpdateNext keeps the forward button off while a template or photos
 * are still lacking. The photo list is its own store: each item's data points to a heap string
 * with the path, so adding, removing and swapping must keep paths and image indexes in step. After
 * Run the caller reads the choices back; no album is built here.
 */
#include "dialogs/PhotoAlbumWizard.h"

#include "view/ViewDialogs.h"
#include "dialogs/TemplateListView.h"
#include "foundation/base/PictureFiles.h"
#include "foundation/base/Environment.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int kBorder = 4;
constexpr int kRadioBorder = 10;
constexpr int kTemplateSpacing = 98;
const wxSize kTemplateListSize(520, 220);
const wxSize kPhotoListSize(520, 120);
const wxSize kArrowSize(30, 24);
constexpr wxChar kListName[] = wxT("listCtrl");
// The list draws a selected name's box and its focus ring only two pixels
// outside the text, over its first and last letters: a space at each end
// keeps the name clear of them.
constexpr wxChar kLabelMargin[] = wxT(" ");
// The forward button of wxWizard.
constexpr int kNextId = wxID_FORWARD;

// The label of the forward button on the last page, as the hint names it.
wxString DoneLabel()
{
    return wxGetTranslation(UiStrings::kAlbumDone);
}

wxColour Paper()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

wxSizer* PageSizer(wxWizardPageSimple* page, const wxString& hint)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(page, wxID_ANY, hint), 0, wxALL, kBorder);
    page->SetSizer(column);
    return column;
}
}  // namespace

// ---- CDigicamFileListView

CDigicamFileListView::CDigicamFileListView(wxWindow* parent, const wxSize& size, const wxString& name)
    : wxListView(parent, wxID_ANY, wxDefaultPosition, size, wxLC_ICON, wxDefaultValidator, name),
      m_images(kIconSide, kIconSide, true, 1)
{
    SetImageList(&m_images, wxIMAGE_LIST_NORMAL);
}

CDigicamFileListView::~CDigicamFileListView()
{
    // Each item owns its path string, which the control does not free.
    for (long i = 0; i < GetItemCount(); ++i)
        delete reinterpret_cast<wxString*>(GetItemData(i));
    // The member m_images is destroyed before the wxListView base, which would otherwise be left
    // with a dangling pointer.
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

// Scales the photo and centres it on the paper colour, so all icons share one size. In a 96 x 96
// box, 400 x 300 becomes 96 x 72 with y = 12, and 300 x 400 becomes 72 x 96 with x = 12. It
// expects a square box, as only the photo's own ratio decides which side is filled, and a photo
// with no side of 0, which AddPhoto ensures.
wxImage CDigicamFileListView::MakeIcon(const wxImage& photo, const wxSize& box, const wxColour& paper)
{
    const int w = photo.GetWidth();
    const int h = photo.GetHeight();
    int newWidth = box.GetWidth();
    int newHeight = box.GetHeight();
    int x = 0;
    int y = 0;
    if (static_cast<double>(w) / h >= 1) {
        newHeight = static_cast<int>(static_cast<double>(h) * box.GetWidth() / w);
        y = static_cast<int>((box.GetHeight() - newHeight) * 0.5);
    } else {
        newWidth = static_cast<int>(static_cast<double>(w) * box.GetHeight() / h);
        x = static_cast<int>((box.GetWidth() - newWidth) * 0.5);
    }
    // Transparent parts take the window's colour.
    wxImage flat = photo.Scale(std::max(1, newWidth), std::max(1, newHeight), wxIMAGE_QUALITY_BILINEAR);
    if (flat.HasAlpha() || flat.HasMask()) {
        wxBitmap bitmap(flat.GetWidth(), flat.GetHeight(), 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(paper));
        dc.Clear();
        dc.DrawBitmap(wxBitmap(flat), 0, 0, true);
        // The bitmap has to be out of the device context before its pixels are read back.
        dc.SelectObject(wxNullBitmap);
        flat = bitmap.ConvertToImage();
    }
    wxImage icon(box.GetWidth(), box.GetHeight());
    icon.SetRGB(wxRect(box), paper.Red(), paper.Green(), paper.Blue());
    icon.Paste(flat, x, y);
    return icon;
}

// The file is read in full just to make the icon; only the icon and the path stay in the list.
bool CDigicamFileListView::AddPhoto(const wxString& path)
{
    const wxImage photo = zowx::LoadPictureFile(path).image;
    if (!photo.IsOk() || photo.GetWidth() < 1 || photo.GetHeight() < 1) {
        GetViewDialogs().ShowMessage(zolib::FormatText(UiStrings::kMsgWithFileNameFormat,
                                                       UiStrings::kMsgFormatNotSupported, zowx::ShownFileName(path)),
                                     wxOK | wxICON_WARNING);
        return false;
    }
    // The item keeps this image index, which stops matching its position once photos are swapped.
    const int image = m_images.Add(wxBitmap(MakeIcon(photo, wxSize(kIconSide, kIconSide), Paper())));
    const long index = InsertItem(GetItemCount(), kLabelMargin + wxFileName(path).GetName() + kLabelMargin, image);
    if (index < 0)
        return false;
    // The label shows only the bare name, so the full path travels as item data, owned by the item
    // until RemovePhoto or the destructor frees it.
    SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(new wxString(path)));
    return true;
}

void CDigicamFileListView::RemovePhoto(long index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    wxListItem item;
    item.SetId(index);
    item.SetMask(wxLIST_MASK_IMAGE);
    GetItem(item);
    const int removedImage = item.GetImage();
    if (removedImage >= 0)
        m_images.Remove(removedImage);
    delete reinterpret_cast<wxString*>(GetItemData(index));
    DeleteItem(index);
    // Taking a picture out moves the later ones down by one. With pictures 0 to 3 and 1 removed,
    // items that showed 2 and 3 must now ask for 1 and 2, or they would show the wrong photo.
    for (long i = 0; i < GetItemCount(); ++i) {
        wxListItem other;
        other.SetId(i);
        other.SetMask(wxLIST_MASK_IMAGE);
        GetItem(other);
        if (other.GetImage() > removedImage)
            SetItemImage(i, other.GetImage() - 1);
    }
}

wxString CDigicamFileListView::GetItemPath(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxString();
    const auto* path = reinterpret_cast<const wxString*>(GetItemData(index));
    return path ? *path : wxString();
}

// Icons wrap at the client width, so the control is widened for the moment of arranging and then
// set back. Five items 100 wide with a spacing of 20 get (100 + 20) * 6 = 720 pixels, one place
// more than they need. An empty list has no first item to measure and is only arranged.
void CDigicamFileListView::ArrangeInRow(int flag)
{
    const int scroll = GetScrollPos(wxHORIZONTAL);
    const wxSize client = GetClientSize();
    if (GetItemCount() > 0) {
        wxRect first;
        GetItemRect(0, first);
        const int wide = (first.GetWidth() + GetItemSpacing().GetWidth()) * (GetItemCount() + 1);
        SetClientSize(wide, client.GetHeight());
    }
    Arrange(flag);
    SetClientSize(client);
    if (scroll > 0)
        ScrollList(-scroll, 0);
}

// True when the two items changed places or a equals b; false for an index outside the list, which
// lets MoveSelected try a step past either end.
bool CDigicamFileListView::SwapItems(long a, long b)
{
    if (a < 0 || b < 0 || a >= GetItemCount() || b >= GetItemCount())
        return false;
    auto read = [this](long index) {
        wxListItem item;
        item.SetId(index);
        // The data mask carries the path pointer along, so the string passes to the new item
        // without being copied or freed.
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_DATA | wxLIST_MASK_STATE);
        item.SetStateMask(wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        GetItem(item);
        return item;
    };
    if (a == b)
        return true;
    if (a > b)
        std::swap(a, b);
    const wxListItem first = read(a);
    const wxListItem second = read(b);
    // Taken out and put back rather than rewritten in place: the list
    // measures an item's label box when the item comes in, so a name
    // written over a shorter one would show clipped to the old width.
    // Unselected first: the list would keep a selection of a deleted item.
    Select(a, false);
    Select(b, false);
    // The higher index goes first, so a stays valid, and the lower place is refilled first. For A
    // B C D with a = 1 and b = 3, A C remains, then D enters at 1 and B at 3, giving A D C B; the
    // other way round, index 3 would lie past the end.
    DeleteItem(b);
    DeleteItem(a);
    for (wxListItem item : {second, first}) {
        const long at = item.GetId() == a ? b : a;
        item.SetId(at);
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_DATA);
        if (InsertItem(item) != at)
            return false;
    }
    // The copies still hold the old indexes and states, so a selected item is selected again at
    // its partner's place.
    for (const wxListItem& item : {first, second})
        if (item.GetState() & wxLIST_STATE_SELECTED)
            Select(item.GetId() == a ? b : a);
    ArrangeInRow();
    return true;
}

// ---- CSelectDigicamViewTypePage

// clang-format off
wxBEGIN_EVENT_TABLE(CSelectDigicamViewTypePage, wxWizardPageSimple)
    EVT_RADIOBUTTON(wxID_ANY, CSelectDigicamViewTypePage::OnRadio)
wxEND_EVENT_TABLE()
    // clang-format on

    CSelectDigicamViewTypePage::CSelectDigicamViewTypePage(wxWizard* parent)
    : wxWizardPageSimple(parent)
{
    wxSizer* column = PageSizer(this, UiStrings::kHintSelectType);
    m_album =
        new wxRadioButton(this, wxID_ANY, UiStrings::kAlbumKindAlbum, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_slideShow = new wxRadioButton(this, wxID_ANY, UiStrings::kAlbumKindSlideShow);
    column->Add(m_album, 0, wxTOP | wxLEFT | wxEXPAND, kRadioBorder);
    column->Add(m_slideShow, 0, wxLEFT | wxEXPAND, kRadioBorder);
    m_album->SetValue(true);
    // Setting a radio button from code sends no event, so the first kind is recorded by hand. The
    // kind is the button's label, which GetKindFolder compares with the same UiStrings text.
    m_kind = m_album->GetLabel();
    column->Fit(this);
}

// Does what a click would, for callers in code: the handler is called directly, because SetValue
// does not trigger it.
void CSelectDigicamViewTypePage::ChooseKind(bool slideShow)
{
    (slideShow ? m_slideShow : m_album)->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, (slideShow ? m_slideShow : m_album)->GetId());
    OnRadio(click);
}

void CSelectDigicamViewTypePage::OnRadio(wxCommandEvent&)
{
    // Read from the buttons, so it does not matter which of them sent the event.
    m_kind = m_slideShow->GetValue() ? m_slideShow->GetLabel() : m_album->GetLabel();
}

// ---- CSelectDigicamAlbumTemplatePage

CSelectDigicamAlbumTemplatePage::CSelectDigicamAlbumTemplatePage(wxWizard* parent) : wxWizardPageSimple(parent)
{
    wxSizer* column = PageSizer(this, UiStrings::kHintSelectTemplateNext);
    m_list = new CDigicamTemplateListView(
        kListName, wxSize(CDigicamFileListView::kIconSide, CDigicamFileListView::kIconSide), this, kTemplateListSize);
    m_list->SetItemSpacing(kTemplateSpacing);
    column->Add(m_list, 1, wxALL | wxEXPAND, kBorder);
    column->Fit(this);
}

// Empty unless exactly one template is selected, and OnUpdateNext then keeps the forward button
// off.
wxString CSelectDigicamAlbumTemplatePage::GetSelectedTemplate() const
{
    if (m_list->GetSelectedItemCount() != 1)
        return wxString();
    return m_list->GetItemPath(m_list->GetFirstSelected());
}

// ---- CSelectDigicamAlbumFilesPage

// clang-format off
wxBEGIN_EVENT_TABLE(CSelectDigicamAlbumFilesPage, wxWizardPageSimple)
    EVT_BUTTON(wxID_ANY, CSelectDigicamAlbumFilesPage::OnButton)
    EVT_UPDATE_UI(wxID_ANY, CSelectDigicamAlbumFilesPage::OnUpdateButton)
wxEND_EVENT_TABLE()
    // clang-format on

    CSelectDigicamAlbumFilesPage::CSelectDigicamAlbumFilesPage(wxWizard* parent)
    : wxWizardPageSimple(parent)
{
    // The hint quotes the label that OnUpdateNext gives the forward button, so both come from
    // DoneLabel.
    wxSizer* column = PageSizer(this, zolib::FormatText(UiStrings::kHintAddPhotosFormat, DoneLabel()));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxButton(this, kAdd, UiStrings::kAlbumAddToList), 0, wxALL, kBorder);
    top->Add(new wxButton(this, kRemove, UiStrings::kAlbumRemoveFromList), 0, wxALL, kBorder);
    column->Add(top);
    m_list = new CDigicamFileListView(this, kPhotoListSize, kListName);
    column->Add(m_list, 1, wxALL | wxEXPAND, kBorder);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new wxButton(this, kMoveLeft, UiStrings::kAlbumMoveLeft, wxDefaultPosition, kArrowSize, wxBU_EXACTFIT),
                0, wxALL, kBorder);
    arrows->Add(
        new wxButton(this, kMoveRight, UiStrings::kAlbumMoveRight, wxDefaultPosition, kArrowSize, wxBU_EXACTFIT), 0,
        wxALL, kBorder);
    column->Add(arrows);
    column->Fit(this);
}

// Appends in list order, so moving photos in the list changes the order handed on; entries already
// in the array stay.
void CSelectDigicamAlbumFilesPage::GetPhotos(wxArrayString& photos) const
{
    for (long i = 0; i < m_list->GetItemCount(); ++i)
        photos.Add(m_list->GetItemPath(i));
}

void CSelectDigicamAlbumFilesPage::OnButton(wxCommandEvent& event)
{
    RunButton(event.GetId());
}

void CSelectDigicamAlbumFilesPage::RunButton(int id)
{
    switch (id) {
    case kAdd:
        AddPhotos();
        break;
    case kRemove:
        RemoveSelected();
        break;
    case kMoveLeft:
        MoveSelected(-1);
        break;
    case kMoveRight:
        MoveSelected(1);
        break;
    default:
        break;
    }
}

void CSelectDigicamAlbumFilesPage::AddPhotos()
{
    wxArrayString paths =
        GetViewDialogs().ChooseFiles(this, UiStrings::kTitleSelectImage, UiStrings::kFilterAlbumPhotos);
    if (!paths.empty()) {
        // Only the new batch is sorted, and it goes after the photos already listed. The
        // comparison is by character, so IMG_10 comes before IMG_2.
        paths.Sort();
        wxBusyCursor busy;
        for (const wxString& path : paths)
            m_list->AddPhoto(path);
    }
    m_list->ArrangeInRow();
}

void CSelectDigicamAlbumFilesPage::RemoveSelected()
{
    // The selection is copied first and worked off from the highest index down: with 1 and 3
    // selected, removing 1 first would turn 3 into 2.
    std::vector<long> selected;
    for (long i = m_list->GetFirstSelected(); i >= 0; i = m_list->GetNextSelected(i))
        selected.push_back(i);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        m_list->RemovePhoto(*it);
    m_list->ArrangeInRow();
}

void CSelectDigicamAlbumFilesPage::MoveSelected(int step)
{
    if (m_list->GetSelectedItemCount() != 1)
        return;
    const long i = m_list->GetFirstSelected();
    // Can be -1 or one past the end, which SwapItems refuses.
    const long j = i + step;
    if (!m_list->SwapItems(i, j))
        return;
    // Leaves exactly the moved photo selected, so pressing the arrow again moves the same one
    // further.
    m_list->Select(i, false);
    m_list->Select(j, true);
    m_list->EnsureVisible(j);
}

void CSelectDigicamAlbumFilesPage::OnUpdateButton(wxUpdateUIEvent& event)
{
    const int selected = m_list->GetSelectedItemCount();
    const long first = m_list->GetFirstSelected();
    switch (event.GetId()) {
    case kAdd:
        event.Enable(true);
        break;
    case kRemove:
        event.Enable(selected > 0);
        break;
    case kMoveLeft:
        event.Enable(selected == 1 && first > 0);
        break;
    case kMoveRight:
        event.Enable(selected == 1 && first + 1 < m_list->GetItemCount());
        break;
    default:
        // The event table catches update events for every id, so those of other controls are
        // passed on.
        event.Skip();
        break;
    }
}

// ---- CDigiCamAlbumWizard

// clang-format off
wxBEGIN_EVENT_TABLE(CDigiCamAlbumWizard, wxWizard)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CDigiCamAlbumWizard::OnPageChanged)
    EVT_UPDATE_UI(kNextId, CDigiCamAlbumWizard::OnUpdateNext)
wxEND_EVENT_TABLE()
    // clang-format on

    CDigiCamAlbumWizard::CDigiCamAlbumWizard(wxWindow* parent, const wxString& title, const wxString& digicamFolder)
    : wxWizard(parent, wxID_ANY, title), m_folder(digicamFolder)
{
    // Without a given folder, the templates are looked for in one beside the program file.
    if (m_folder.empty()) {
        wxFileName folder(zowx::GetProgramFileName());
        folder.SetFullName(wxString());
        folder.AppendDir(UiStrings::kDigicamFolder);
        m_folder = folder.GetPath();
    }
    m_viewType = new CSelectDigicamViewTypePage(this);
    m_template = new CSelectDigicamAlbumTemplatePage(this);
    m_photos = new CSelectDigicamAlbumFilesPage(this);
    wxWizardPageSimple::Chain(m_viewType, m_template);
    wxWizardPageSimple::Chain(m_template, m_photos);
    // Each page is added so that the wizard's page area is large enough for the biggest.
    GetPageAreaSizer()->Add(m_viewType);
    GetPageAreaSizer()->Add(m_template);
    GetPageAreaSizer()->Add(m_photos);
}

bool CDigiCamAlbumWizard::Run()
{
    return RunWizard(m_viewType);
}

wxString CDigiCamAlbumWizard::GetTemplate() const
{
    return m_template->GetSelectedTemplate();
}

void CDigiCamAlbumWizard::GetPhotos(wxArrayString& photos) const
{
    m_photos->GetPhotos(photos);
}

wxString CDigiCamAlbumWizard::GetKindFolder(const wxString& kind) const
{
    // Any kind other than the slide show gets the album folder.
    const wxString sub = kind == UiStrings::kAlbumKindSlideShow ? UiStrings::kSlideshowFolder : UiStrings::kAlbumFolder;
    return m_folder + wxFileName::GetPathSeparator() + sub;
}

void CDigiCamAlbumWizard::OnPageChanged(wxWizardEvent& event)
{
    // Runs on entering the page from either side, so a kind changed after Back brings that kind's
    // templates. The way to the last page leads through here, so m_kind is set by then.
    if (GetCurrentPage() == m_template) {
        m_kind = m_viewType->GetAlbumKind();
        CDigicamTemplateListView* list = m_template->GetList();
        list->Fill(GetKindFolder(m_kind), true);
        // A template is chosen from the start, so Next goes on at once.
        if (list->GetItemCount() > 0 && list->GetSelectedItemCount() == 0) {
            list->Select(0);
            list->Focus(0);
        }
    }
    event.Skip();
}

void CDigiCamAlbumWizard::OnUpdateNext(wxUpdateUIEvent& event)
{
    // Update events come repeatedly while the wizard is open, so the button follows each change of
    // selection or list without a call from the pages.
    if (GetCurrentPage() == m_template) {
        event.Enable(!GetTemplate().empty());
    } else if (GetCurrentPage() == m_photos) {
        event.SetText(DoneLabel());
        // The wizard cannot be finished with an empty photo list.
        event.Enable(m_photos->GetPhotoCount() > 0);
    } else {
        event.Enable(true);
    }
}
