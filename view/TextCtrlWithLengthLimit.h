#pragma once
// The property pane's one-line text field with a maximum length, and the
// validator that stops typing at that length.
#include "foundation/widgets/TextCtrl.h"

#include <wx/valtext.h>

// Refuses a typed printable character (codes 32 to 126 and 128 to 300) once
// the text control it validates holds maxLength characters; control keys
// and deletion always pass. Attached to anything but a text control it
// accepts every key.
class CTextValidator_MaxLen : public wxTextValidator
{
public:
    explicit CTextValidator_MaxLen(size_t maxLength);
    CTextValidator_MaxLen(const CTextValidator_MaxLen& other);

    wxObject* Clone() const override { return new CTextValidator_MaxLen(*this); }
    // Whether a key with the code may be typed into a text of the length.
    static bool AcceptsKey(int keyCode, size_t textLength, size_t maxLength);

private:
    void OnChar(wxKeyEvent& event);

    size_t m_maxLength;

    wxDECLARE_EVENT_TABLE();
};

class CTextCtrlWithLengthLimit : public zowx::CZoTextCtrl
{
public:
    CTextCtrlWithLengthLimit(wxWindow* parent, const wxString& value, const wxString& name, size_t maxLength);

    // At most the first maxLength characters of the text.
    wxString GetValue() const override;
    size_t GetMaxLength() const { return m_maxLength; }

private:
    size_t m_maxLength;
};
