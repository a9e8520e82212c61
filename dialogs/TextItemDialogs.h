#pragma once
// The dialogs that make and edit text items and variable-text items, and the
// letter-styled field in which the text dialogs edit their text. The text is
// kept in the field with one style per character; OK lays it out line by line
// into the letters of a text item.
#include "dialogs/TextFieldMeasuring.h"
#include "dialogs/TextLetters.h"

#include <wx/dialog.h>
#include <wx/richtext/richtextctrl.h>

#include <memory>
#include <vector>

class CColorPickerButton;
class CButtonColorPickerEvent;
class CZoDynamicTextItem;
class CZoTextItem;
class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace zowx
{
class CZoSpinCtrl;

// What the field asks of the dialog that holds it.
class ITextStyleSource
{
public:
    virtual ~ITextStyleSource() = default;
    // Sets the style controls from the field's selection.
    virtual void UpdateControlsFromSelection() = 0;
    // The style that text typed at the position takes.
    virtual void BuildStyleAt(long position, wxTextAttr& style) = 0;
};

// A multi-line rich text field that shows each character in its own font and
// colour and gives newly typed characters the style the dialog shows.
class MyRichTextCtrl : public wxRichTextCtrl, public CZoLetterFieldData
{
public:
    static constexpr int kId = 101;

    MyRichTextCtrl(wxWindow* parent, ITextStyleSource* source);

    // The style of the character at the position.
    bool GetLetterStyle(long position, wxTextAttr& style);
    // Gives the character just typed (or the caret) the dialog's style;
    // nothing while appending, modifying, after a Backspace or with a
    // selection.
    void ApplyTypingStyle();
    // After a key or button release: when the selection moved, the dialog
    // follows it.
    void FollowSelection();
    // Applies the modifier to the letters of [from, to), restyling runs of
    // equal letters in one range each; an empty range sets the caret's style.
    void ApplyModifier(long from, long to, const LetterModifier_t& modifier);

    void SetAppending(bool on) { m_appending = on; }
    bool IsModifying() const { return m_modifying; }

    // While a typed character goes in, a refresh asked for covers only the
    // lines that the character changed (the toolkit asks for the whole of
    // the changed paragraph that is in view, which is all of the field for
    // a long paragraph); otherwise as the toolkit's field does.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

protected:
    // Lays the text out, measuring through the widths kept of the words
    // measured before.
    void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                        const wxRect& parentRect, int flags) override;

private:
    // A line in view: its characters and where it stands in the buffer.
    struct SLineInView
    {
        long start;
        long end;
        wxRect rect;
    };
    // The lines in view, or false when the buffer holds more than plain
    // paragraphs.
    bool LinesInView(std::vector<SLineInView>& lines) const;
    // The area, in window coordinates, of the lines in view that differ
    // from those before the typed character; false when that cannot be told
    // (the view scrolled, the buffer holds more than paragraphs).
    bool ChangedLinesArea(wxRect& area) const;
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void KeepTypingStyleWhileEmpty();
    void OnTextUpdated(wxCommandEvent& event);
    void OnMaxLength(wxCommandEvent& event);

    ITextStyleSource* m_source;
    CTextChunkWidths m_chunkWidths;
    long m_selectionFrom = 0;
    long m_selectionTo = 0;
    bool m_appending = false;
    bool m_modifying = false;
    bool m_afterBackspace = false;
    // Set from a typed character until the events it causes are handled.
    bool m_narrowingRefresh = false;
    std::vector<SLineInView> m_linesBefore;
    wxPoint m_viewBefore;
    wxRect m_caretBefore;
    long m_lengthBefore = 0;
    long m_typedAt = 0;
};

// The operations of the dialogs on their field.
void AppendLetter(MyRichTextCtrl& field, const CZoLetterTypes::CLetter& letter);
void SetDefaultStyleFromLetter(MyRichTextCtrl& field, const CZoLetterTypes::CLetter& letter);
bool LetterMatchesStyle(const CZoLetterTypes::CLetter& letter, const wxTextAttr& style);
bool ApplyModifierToSelection(MyRichTextCtrl& field, const LetterModifier_t& modifier);
void ResetUndo(MyRichTextCtrl& field);
// The field's style for a letter: its font at its point size and its colour.
wxTextAttr StyleOfLetter(const CZoLetterTypes::CLetter& letter);

}  // namespace zowx

// The text dialog: a row of style controls over the letter-styled field.
class CTextDialogBase2 : public wxDialog, public zowx::ITextStyleSource
{
public:
    enum
    {
        kFontListId = 102,
        kItalicId = 103,
        kBoldId = 104,
        kSizeId = 105,
        kColourId = 106
    };
    // Bits of the mixed mask of a selection.
    enum
    {
        kMixedFace = 1,
        kMixedWeight = 2,
        kMixedSlant = 4,
        kMixedSize = 8,
        kMixedColour = 16
    };

    // Creates the window; OK runs BuildTextItem.
    virtual bool Create(wxWindow* parent);
    void UpdateControlsFromSelection() override;
    virtual void ResetStyle();
    virtual void LoadLetters(const CZoTextItem& item);
    virtual void SetControlsFromStyle(const wxTextAttr& style, int mixed);
    void BuildStyleAt(long position, wxTextAttr& style) override;
    virtual std::shared_ptr<CZoTextItem> CreateTargetItem() = 0;
    // The field's text laid out into letters; empty for an empty text.
    virtual std::shared_ptr<CZoTextItem> BuildTextItem(bool isNew);

    zowx::MyRichTextCtrl* GetField() const { return m_field; }
    wxComboBox* GetFontList() const { return m_fontList; }
    wxCheckBox* GetItalicBox() const { return m_italicBox; }
    wxCheckBox* GetBoldBox() const { return m_boldBox; }
    zowx::CZoSpinCtrl* GetSizeField() const { return m_sizeField; }
    CColorPickerButton* GetColourButton() const { return m_colourButton; }

    // What the style controls do when changed (also reached by their events).
    void ApplyFace(const wxString& face);
    void ApplyItalic(bool italic);
    void ApplyBold(bool bold);
    void ApplySizeText(const wxString& text);
    void ApplyColour(const wxColour& colour);

protected:
    // Shows the dialog; OK gives BuildTextItem (isNew), anything else empty.
    std::shared_ptr<CZoTextItem> RunDialog(wxWindow* parent, bool isNew);

private:
    void OnSizeChanged(wxCommandEvent& event);
    void OnColourButton(CButtonColorPickerEvent& event);
    void OnFontChanged(wxCommandEvent& event);
    void OnItalicChanged(wxCommandEvent& event);
    void OnBoldChanged(wxCommandEvent& event);
    bool CanApply() const { return !m_updating && m_field; }

    zowx::MyRichTextCtrl* m_field = nullptr;
    wxComboBox* m_fontList = nullptr;
    wxCheckBox* m_italicBox = nullptr;
    wxCheckBox* m_boldBox = nullptr;
    zowx::CZoSpinCtrl* m_sizeField = nullptr;
    CColorPickerButton* m_colourButton = nullptr;
    int m_alpha = 255;
    bool m_updating = false;

    wxDECLARE_EVENT_TABLE();
};

class CNewTextDialog2 : public CTextDialogBase2
{
public:
    // A new text item, empty when cancelled or when the text is empty.
    static std::shared_ptr<CZoTextItem> Run(wxWindow* parent);
    bool Create(wxWindow* parent) override;
    std::shared_ptr<CZoTextItem> CreateTargetItem() override;
    wxString GetTitle() const override;
};

class CEditTextDialog2 : public CTextDialogBase2
{
public:
    // An edited copy of the item, empty when cancelled or emptied; the
    // item itself is not changed.
    static std::shared_ptr<CZoTextItem> Run(wxWindow* parent, const std::shared_ptr<CZoTextItem>& item);
    explicit CEditTextDialog2(std::shared_ptr<CZoTextItem> item) : m_item(std::move(item)) {}
    bool Create(wxWindow* parent) override;
    std::shared_ptr<CZoTextItem> CreateTargetItem() override;
    wxString GetTitle() const override;

private:
    std::shared_ptr<CZoTextItem> m_item;
};

// The variable-text dialog: three fixed fonts, bold, italic and a colour.
class CDynamicTextDialogBase : public wxDialog
{
public:
    enum
    {
        kFontListId = 102,
        kItalicId = 103,
        kBoldId = 104,
        kColourId = 105,
        kNameFieldId = 106
    };
    // Kinds of variable-text item.
    enum
    {
        kVariableKind = 0,
        kAddresseeKind = 1,
        kMessageKind = 2
    };

    virtual bool Create(wxWindow* parent);
    virtual void InitControls();
    virtual void LoadFromItem() {}
    virtual std::shared_ptr<CZoDynamicTextItem> CreateTargetItem() = 0;
    virtual std::shared_ptr<CZoDynamicTextItem> BuildDynamicTextItem(bool isNew);

    wxComboBox* GetFontList() const { return m_fontList; }
    wxCheckBox* GetItalicBox() const { return m_italicBox; }
    wxCheckBox* GetBoldBox() const { return m_boldBox; }
    CColorPickerButton* GetColourButton() const { return m_colourButton; }
    // The kind's name: "Variable item", "Address Item", "Message Item";
    // empty for another kind.
    static wxString KindName(int kind);
    // A name the published field can be bound to: a letter, _ or $, then
    // letters, digits, _ and $.
    static bool IsVariableName(const wxString& name);
    // The variable item's name must be such a name; the user is told.
    bool Validate() override;
    wxTextCtrl* GetNameField() const { return m_nameField; }

protected:
    std::shared_ptr<CZoDynamicTextItem> RunDialog(wxWindow* parent, bool isNew);
    void AddInformationRows(wxSizer* box);

    wxComboBox* m_fontList = nullptr;
    wxCheckBox* m_italicBox = nullptr;
    wxCheckBox* m_boldBox = nullptr;
    CColorPickerButton* m_colourButton = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    wxString m_variableName;
    int m_kind = kVariableKind;
};

class CNewDynamicTextDialog : public CDynamicTextDialogBase
{
public:
    // A new item of kind 1 (addressee) or 2 (message); empty when cancelled.
    static std::shared_ptr<CZoDynamicTextItem> Run(wxWindow* parent, int kind);
    explicit CNewDynamicTextDialog(int kind);
    std::shared_ptr<CZoDynamicTextItem> CreateTargetItem() override;
    wxString GetTitle() const override;
};

class CEditDynamicTextDialog : public CDynamicTextDialogBase
{
public:
    static std::shared_ptr<CZoDynamicTextItem> Run(wxWindow* parent, const std::shared_ptr<CZoDynamicTextItem>& item);
    explicit CEditDynamicTextDialog(std::shared_ptr<CZoDynamicTextItem> item) : m_item(std::move(item)) {}
    bool Create(wxWindow* parent) override;
    void LoadFromItem() override;
    std::shared_ptr<CZoDynamicTextItem> CreateTargetItem() override;
    wxString GetTitle() const override;

private:
    std::shared_ptr<CZoDynamicTextItem> m_item;
};
