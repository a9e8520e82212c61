#pragma once
// The two page-size dialogs: "New", which offers the presets of the file
// PresetSizes.txt beside the program before a new document is made, and
// "Size of the Flash", which changes the size of the open document.
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CZoDocRoot;
class wxComboBox;
namespace zowx
{
class CZoComboBox;
class CZoSpinCtrl;
}  // namespace zowx

// One preset of the presets file.
struct SPresetSize
{
    wxString name;
    int width = 0;
    int height = 0;
    int version = 0;
};

// Presets by their order value; the first group of an order wins.
using PresetSizeMap = std::map<int, SPresetSize>;

// The presets of an INI text: each group one preset with width, height,
// order and version (each 0 when absent); a group is kept when both sizes
// lie in 1 to 2880. A missing or unreadable file gives none. The names of
// groups left out because their size cannot be read go to unreadable.
PresetSizeMap LoadPresetSizes(const wxString& path, std::vector<wxString>* unreadable = nullptr);
// PresetSizes.txt beside the program.
wxString GetPresetSizesPath();

// "%1%  ( %2%×%3% )": the name and the size.
wxString FormatPresetLabel(const SPresetSize& preset);

// A page size typed as "W×H", "WxH" or "W x H" (the sign ×, x or X, blanks
// around it allowed), each number from 1 to 2880; nothing for other text.
std::optional<wxSize> ParseTypedPageSize(const wxString& text);

// The chosen size and target player of a new document.
struct SChosenDocSize
{
    int width = 0;
    int height = 0;
    int target = 0;
};

class CDocSizeSelectorDlg : public wxDialog
{
public:
    static constexpr int kDefaultWidth = 550;
    static constexpr int kDefaultHeight = 412;
    static constexpr int kDefaultVersion = 80;
    static constexpr int kPresetListId = 24576;

    // Loads the presets of the file and builds the controls over the parent.
    CDocSizeSelectorDlg(wxWindow* parent, const wxString& presetsPath = GetPresetSizesPath());

    // Runs the dialog modally; nothing when cancelled. The target is the
    // preset's player code, 80 when it names no offered player. The user is
    // told first when presets could not be read (ProblemText).
    static std::optional<SChosenDocSize> Run(wxWindow* parent);
    // What the user is told of the presets file: the groups left out, or
    // that no size could be read at all; empty when every preset was read.
    wxString ProblemText() const;

    SChosenDocSize GetChoice() const;
    const PresetSizeMap& GetPresets() const { return m_presets; }
    zowx::CZoComboBox* GetPresetList() const { return m_list; }
    // Takes the preset at the list's selection.
    void ApplySelection();

private:
    void CreateControls();
    void OnSelect(wxCommandEvent& event);
    void OnDoubleClick(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOk(wxCommandEvent& event);
    // Takes the text of the list: an entry's label is its preset, else a
    // typed size; false, with a message, for other text.
    bool TakeListText();

    // Filled while the presets load, so declared before them.
    std::vector<wxString> m_unreadable;
    PresetSizeMap m_presets;
    wxString m_presetsPath;
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    int m_version = kDefaultVersion;
    zowx::CZoComboBox* m_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The plain decimal text of a number, as property changes take it.
wxString FormatValue(int value);

namespace NDocSizeMan
{

class CDlg : public wxDialog
{
public:
    static constexpr int kWidthId = 6100;
    static constexpr int kHeightId = 6102;
    static constexpr int kMinSize = 1;
    static constexpr int kMaxHeight = 800;

    CDlg(const std::shared_ptr<CZoDocRoot>& root, wxWindow* parent);

    // The width of the list's entry and the height field's text.
    wxSize GetChosenSize() const;
    // Refuses a size that is not positive with a message; the dialog stays.
    bool Validate() override;

    zowx::CZoComboBox* GetWidthField() const { return m_width; }
    zowx::CZoSpinCtrl* GetHeightField() const { return m_height; }
    // The widths the list offers, in its order.
    const std::vector<int>& GetOfferedWidths() const { return m_widths; }

private:
    void AddSizeRows(wxSizer* grid);

    std::shared_ptr<CZoDocRoot> m_root;
    std::vector<int> m_widths;
    zowx::CZoComboBox* m_width = nullptr;
    zowx::CZoSpinCtrl* m_height = nullptr;
};

// The page widths the movie-size list offers.
std::vector<int> GetAllowedPageWidths();
// The widths offered for a page of the given width: the allowed ones, and
// the page's own in its place among them when it is none of them, so that
// opening the list and pressing OK keeps the page as it is.
std::vector<int> OfferedPageWidths(int current);

}  // namespace NDocSizeMan
