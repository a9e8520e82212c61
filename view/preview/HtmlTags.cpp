/*
 * Builds the HTML that embeds a published movie and shows it in a dialog. The builder gathers the
 * player parameters once, from the document's root, and later merges them with a template, the
 * movie's size and the address. The dialog feeds its own builder: the nested builder asks the
 * dialog for the address and the form, which come from its controls. Each edit of the address or
 * choice of a form runs the whole text through the builder again and stores the form in the
 * configuration.
 */
#include "view/preview/HtmlTags.h"

#include "view/document/HtmlPage.h"
#include "view/document/PublishPath.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/HtmlEscape.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/button.h>

namespace NBuildHtmlTags
{

const char kTypeKey[] = "/Preferences/html src type";

namespace
{

constexpr int kSpacer = 8;
constexpr int kMinSourceWidth = 480;
constexpr int kMinSourceHeight = 180;
// Must equal the size of the value array of FillPlaceholders, because a digit that passes this
// limit is used as an index into it.
constexpr int kPlaceholderCount = 6;

// The one parameter whose value differs from the player's usual "always":
// a movie hosted elsewhere may not script the page.
const wxString kScriptAccessValue = wxS("sameDomain");

// Gives the parameter the same name and value for its EMBED attribute and its PARAM element.
std::shared_ptr<SHtmlParam> MakeParam(const wxString& name, const wxString& value)
{
    return std::make_shared<SHtmlParam>(SHtmlParam{name, name, value, value});
}

// For example 0x336699 has 0x99 in its lowest byte and 0x33 in its third, so it becomes "#996633".
wxString BackgroundText(int packed)
{
    // Red is the lowest byte of the stored colour.
    return wxString::Format("#%02x%02x%02x", packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

// Each attribute ends with a space, so the next one, or whatever the template puts after %5%,
// stays apart from it.
wxString EmbedAttributes(const std::vector<std::shared_ptr<SHtmlParam>>& params)
{
    wxString text;
    for (const auto& param : params)
        text += zowx::EscapeHtml(param->embedName) + "=\"" + zowx::EscapeHtml(param->embedValue) + "\" ";
    return text;
}

// Only the XHTML form closes its elements with a slash. The result has no place in the embed-only
// form, whose template holds no %6%.
wxString ParamLines(const std::vector<std::shared_ptr<SHtmlParam>>& params, int kind)
{
    const wxString pattern =
        kind == kXhtml ? wxS("<param name=\"%s\" value=\"%s\" />\n") : wxS("<PARAM NAME=\"%s\" VALUE=\"%s\">\n");
    wxString text;
    for (const auto& param : params)
        text += wxString::Format(pattern, zowx::EscapeHtml(param->paramName), zowx::EscapeHtml(param->paramValue));
    return text;
}

// A sizer of the dialog's content inside an 8-pixel margin on every side.
wxSizer* CreateContentSizer(wxDialog& dialog)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    dialog.SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* content = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(kSpacer);
    top->Add(row, 1, wxEXPAND);
    top->AddSpacer(kSpacer);
    row->AddSpacer(kSpacer);
    row->Add(content, 1, wxEXPAND);
    row->AddSpacer(kSpacer);
    return content;
}

}  // namespace

// The parameters are read here and not refreshed, so a later change of the background needs a new
// builder. The virtual getters must not be called from here, since the derived part does not exist
// yet. The document is kept by reference and must outlive the builder.
CHtmlTagBuilder::CHtmlTagBuilder(CZoFlashDocument& document) : m_document(document)
{
    const CZoDocRoot& root = *document.GetDocRoot();
    m_params.push_back(MakeParam(wxS("allowScriptAccess"), kScriptAccessValue));
    m_params.push_back(MakeParam(wxS("bgcolor"), BackgroundText(root.GetInt(NPropId::kBackgroundColor))));
    if (root.GetBool(NPropId::kTransparentBackground))
        m_params.push_back(MakeParam(wxS("wmode"), wxS("transparent")));
}

wxString CHtmlTagBuilder::GetMovieFile() const
{
    return MakePublishPathSetting(m_document).GetFileName();
}

std::pair<int, int> CHtmlTagBuilder::GetMovieSize() const
{
    return m_document.GetDocRoot()->GetPageSize();
}

// The pieces use %1% for the address, %2% and %3% for width and height, %4% for the alternate
// text, %5% for the EMBED attributes and %6% for the PARAM elements. In the two forms with EMBED
// the head leaves that tag open, so that ALT can still join it as an attribute; the tail begins
// with the ">" that closes it. In XHTML the alternate text is content inside the object element
// instead.
STemplate CHtmlTagBuilder::GetTemplate(int kind)
{
    const wxString pluginsLine =
        wxString("TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"") + kPlayerDownloadPageUrl + "\"\n";
    switch (kind) {
    case kXhtml:
        return {wxS("<object data=\"%1%\" width=\"%2%\" height=\"%3%\" type=\"application/x-shockwave-flash\">\n"
                    "<param name=\"movie\" value=\"%1%\" />%6%"),
                wxS("%4%"), wxS("</object>")};
    case kEmbedOnly:
        return {wxS("<EMBED src=\"%1%\" WIDTH=\"%2%\" HEIGHT=\"%3%\"\n") + pluginsLine + wxS("%5%\n"),
                wxS("ALT=\"%4%\""), wxS("></EMBED>")};
    default:
        return {wxString(wxS("<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\n")) + "codebase=\"" +
                    kPlayerCabUrl + "\"\n" + wxS(" WIDTH=\"%2%\" HEIGHT=\"%3%\">\n") +
                    wxS("<PARAM NAME=\"movie\" VALUE=\"%1%\">%6%<EMBED src=\"%1%\" WIDTH=\"%2%\" HEIGHT=\"%3%\"\n") +
                    pluginsLine + wxS("%5%\n"),
                wxS("ALT=\"%4%\"\n"), wxS("></EMBED></OBJECT>")};
    }
}

wxString CHtmlTagBuilder::FillPlaceholders(const wxString& text, const std::array<wxString, 6>& values)
{
    wxString out;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = text[i];
        // In "%2%" the digit gives index 1, and i moves past all three characters together with
        // the loop's own step. "%9%" gives index 8, which is out of range, so its characters are
        // copied as they are, as is a "%" with fewer than two characters after it.
        if (c == '%' && i + 2 < length && text[i + 2] == '%') {
            const int digit = static_cast<int>(text[i + 1].GetValue()) - '1';
            if (digit >= 0 && digit < kPlaceholderCount) {
                out += values[static_cast<size_t>(digit)];
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

wxString CHtmlTagBuilder::BuildTags() const
{
    const int kind = GetTemplateKind();
    const STemplate pieces = GetTemplate(kind);
    const wxString alternate = GetAlternateText();
    // Without an alternate text its piece is dropped whole, so no empty ALT attribute is written.
    const wxString text = pieces.head + (alternate.empty() ? wxString() : pieces.alternate) + pieces.tail;
    const std::pair<int, int> size = GetMovieSize();
    // FillPlaceholders inserts values raw, so the address and alternate text are escaped here; the
    // last two values were escaped piece by piece while they were built and must not be escaped
    // again. The order of the list must match the placeholder numbers.
    return FillPlaceholders(text, {zowx::EscapeHtml(GetMovieUrl()), wxString::Format("%d", size.first),
                                   wxString::Format("%d", size.second), zowx::EscapeHtml(alternate),
                                   EmbedAttributes(m_params), ParamLines(m_params, kind)});
}

// ---- The dialog -----------------------------------------------------------------

CDlg::CDlg(wxWindow* parent, CZoFlashDocument& document)
    : wxDialog(parent, wxID_ANY, UiStrings::kTitleHtmlSource, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_builder(*this, document)
{
    wxSizer* content = CreateContentSizer(*this);
    // The position of each choice is used directly as an ETemplateKind, so the order must match
    // that enumeration.
    const wxString choices[] = {UiStrings::kHtmlTypeHtml, UiStrings::kHtmlTypeXhtml, UiStrings::kHtmlTypeEmbedOnly};
    m_type = new wxRadioBox(this, ID_TYPE, "Type", wxDefaultPosition, wxDefaultSize, WXSIZEOF(choices), choices, 1,
                            wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    const long stored = wxConfigBase::Get()->ReadLong(kTypeKey, kHtml);
    // A stored number outside 0 to 2, such as -1 or 7, selects kHtml.
    m_type->SetSelection(stored >= 0 && stored < static_cast<long>(WXSIZEOF(choices)) ? static_cast<int>(stored)
                                                                                      : kHtml);
    content->Add(m_type, 0, wxEXPAND);
    content->AddSpacer(kSpacer);

    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    urlRow->Add(
        new wxStaticText(this, wxID_ANY, UiStrings::kHtmlUrlLabel, wxDefaultPosition, wxDefaultSize, 0, "staticText"),
        0, wxALIGN_CENTER_VERTICAL);
    // Made with its text so that no regeneration runs before the source box exists.
    m_url = new wxTextCtrl(this, ID_URL, m_builder.GetMovieFile());
    urlRow->Add(m_url, 1, wxEXPAND);
    content->Add(urlRow, 0, wxEXPAND);
    content->AddSpacer(kSpacer);

    m_source =
        new wxTextCtrl(this, ID_SOURCE, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    const wxSize best = m_source->GetBestSize();
    // The box asks for at least 480 by 180 pixels, or more where its own best size is larger.
    m_source->SetMinSize(wxSize(std::max(best.x, kMinSourceWidth), std::max(best.y, kMinSourceHeight)));
    content->Add(m_source, 1, wxEXPAND);
    content->AddSpacer(kSpacer);
    content->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
                 wxEXPAND);
    content->AddSpacer(kSpacer);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_COPY, "Copy to Clipboard"));
    buttons->AddSpacer(kSpacer);
    buttons->Add(new wxButton(this, wxID_OK, _("Close")));
    content->Add(buttons, 0, wxALIGN_RIGHT);

    GetSizer()->Fit(this);
    // The fitted size becomes the lower limit, so resizing the dialog cannot squeeze its controls.
    SetMinSize(GetSize());

    Bind(wxEVT_RADIOBOX, &CDlg::OnTypeChosen, this, ID_TYPE);
    // Bound without an id, this receives the text events of both text boxes, and OnText tells them
    // apart. The handlers are attached once every control exists, and the call of Regenerate below
    // then fills the source box for the first time.
    Bind(wxEVT_TEXT, &CDlg::OnText, this);
    Bind(wxEVT_BUTTON, &CDlg::OnCopy, this, ID_COPY);
    Regenerate();
}

// Only the quotation mark changes: a"b.swf becomes a%22b.swf. Other characters stay as typed, and
// BuildTags escapes the result for HTML afterwards.
wxString EncodeUrlQuotes(const wxString& url)
{
    wxString encoded = url;
    encoded.Replace("\"", "%22");
    return encoded;
}

// Answers an empty address while the box has not been made.
wxString CDlg::GetMovieUrl() const
{
    return EncodeUrlQuotes(m_url ? m_url->GetValue() : wxString());
}

int CDlg::GetTemplateKind() const
{
    return m_type ? m_type->GetSelection() : kHtml;
}

wxString CDlg::GetSource() const
{
    return m_source ? m_source->GetValue() : wxString();
}

void CDlg::Regenerate()
{
    if (!m_source)
        return;
    // ChangeValue sends no text event, unlike SetValue, so filling the box does not start another
    // round.
    m_source->ChangeValue(m_builder.BuildTags());
    // This also runs when the dialog opens, so an invalid stored form is replaced by the one
    // shown.
    wxConfigBase::Get()->Write(kTypeKey, static_cast<long>(GetTemplateKind()));
}

void CDlg::OnTypeChosen(wxCommandEvent&)
{
    Regenerate();
}

void CDlg::OnText(wxCommandEvent& event)
{
    // Events of the source box are ignored because its text is the result, not an input.
    if (event.GetId() != ID_SOURCE)
        Regenerate();
}

void CDlg::CopyToClipboard()
{
    const wxString text = GetSource();
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here. Close must
    // follow each successful Open, or other programs could not use the clipboard.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void CDlg::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

}  // namespace NBuildHtmlTags
