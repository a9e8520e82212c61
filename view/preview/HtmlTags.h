// The HTML a user pastes into a web page or blog to embed the published
// movie, in three forms, and the dialog that shows it and copies it.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class CZoFlashDocument;
class wxCommandEvent;
class wxRadioBox;
class wxTextCtrl;

namespace NBuildHtmlTags
{

// Forms of the source, in the dialog's order; other values count as kHtml.
enum ETemplateKind : int
{
    kHtml = 0,
    kXhtml = 1,
    kEmbedOnly = 2,
};

struct SHtmlParam
{
    wxString embedName;
    wxString paramName;
    wxString embedValue;
    wxString paramValue;
};

// Head, alternate-text part (only written with an alternate text) and tail.
struct STemplate
{
    wxString head;
    wxString alternate;
    wxString tail;
};

class CHtmlTagBuilder
{
public:
    explicit CHtmlTagBuilder(CZoFlashDocument& document);
    virtual ~CHtmlTagBuilder() = default;

    // The publish file's name with its extension, no folder.
    virtual wxString GetMovieFile() const;
    virtual wxString GetAlternateText() const = 0;
    virtual wxString GetMovieUrl() const = 0;
    virtual int GetTemplateKind() const = 0;

    std::pair<int, int> GetMovieSize() const;
    const std::vector<std::shared_ptr<SHtmlParam>>& GetParams() const { return m_params; }
    wxString BuildTags() const;

    static STemplate GetTemplate(int kind);
    // Each %1% to %6% replaced by its value in one pass over the text, so a
    // value holding a placeholder stays as it is.
    static wxString FillPlaceholders(const wxString& text, const std::array<wxString, 6>& values);

private:
    CZoFlashDocument& m_document;
    std::vector<std::shared_ptr<SHtmlParam>> m_params;
};

class CDlg : public wxDialog
{
public:
    // Control ids of the dialog.
    enum : int
    {
        ID_TYPE = 6099,
        ID_URL = 6100,
        ID_SOURCE = 6102,
        ID_COPY = 6103,
    };

    CDlg(wxWindow* parent, CZoFlashDocument& document);

    wxString GetAlternateText() const { return wxString(); }
    wxString GetMovieUrl() const;
    int GetTemplateKind() const;
    void CopyToClipboard();
    // The source box's text.
    wxString GetSource() const;

private:
    class CBuilder : public CHtmlTagBuilder
    {
    public:
        CBuilder(CDlg& dialog, CZoFlashDocument& document) : CHtmlTagBuilder(document), m_dialog(dialog) {}
        wxString GetAlternateText() const override { return m_dialog.GetAlternateText(); }
        wxString GetMovieUrl() const override { return m_dialog.GetMovieUrl(); }
        int GetTemplateKind() const override { return m_dialog.GetTemplateKind(); }

    private:
        CDlg& m_dialog;
    };

    void Regenerate();
    void OnTypeChosen(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);

    CBuilder m_builder;
    wxRadioBox* m_type = nullptr;
    wxTextCtrl* m_url = nullptr;
    wxTextCtrl* m_source = nullptr;
};

// The URL as typed with every quotation mark written as %22.
wxString EncodeUrlQuotes(const wxString& url);

// The configuration key of the chosen form, in "/Preferences".
extern const char kTypeKey[];

}  // namespace NBuildHtmlTags
