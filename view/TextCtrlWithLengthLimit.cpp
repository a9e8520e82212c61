/*
 * The length is limited in two independent places. The validator swallows typed characters at the
 * limit, while the control cuts the text it returns, which also covers text that arrived without
 * typing.
 */
#include "view/TextCtrlWithLengthLimit.h"

namespace
{

// The typed characters the limit holds back.
constexpr int kFirstPrintable = 32;
// Code 127, left out between the two ranges, is the Delete key.
constexpr int kLastAscii = 126;
constexpr int kFirstUpper = 128;
constexpr int kLastUpper = 300;

bool IsLimitedKey(int code)
{
    return (code >= kFirstPrintable && code <= kLastAscii) || (code >= kFirstUpper && code <= kLastUpper);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTextValidator_MaxLen, wxTextValidator)
    EVT_CHAR(CTextValidator_MaxLen::OnChar)
wxEND_EVENT_TABLE()
    // clang-format on

    CTextValidator_MaxLen::CTextValidator_MaxLen(size_t maxLength)
    : wxTextValidator(wxFILTER_NONE), m_maxLength(maxLength)
{}

CTextValidator_MaxLen::CTextValidator_MaxLen(const CTextValidator_MaxLen& other)
    : wxTextValidator(other), m_maxLength(other.m_maxLength)
{}

bool CTextValidator_MaxLen::AcceptsKey(int keyCode, size_t textLength, size_t maxLength)
{
    // With a limit of 10, the letter A (65) passes at length 9 and is refused at 10, where
    // Backspace (8) still passes.
    return !IsLimitedKey(keyCode) || textLength < maxLength;
}

void CTextValidator_MaxLen::OnChar(wxKeyEvent& event)
{
    const auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (text && !AcceptsKey(event.GetKeyCode(), text->GetValue().length(), m_maxLength))
        return;
    // Skip hands the key on to the text control; returning without it, as above, is what discards
    // the character.
    event.Skip();
}

CTextCtrlWithLengthLimit::CTextCtrlWithLengthLimit(wxWindow* parent, const wxString& value, const wxString& name,
                                                   size_t maxLength)
    : CZoTextCtrl(parent, value, name), m_maxLength(maxLength)
{}

wxString CTextCtrlWithLengthLimit::GetValue() const
{
    return CZoTextCtrl::GetValue().Left(m_maxLength);
}
