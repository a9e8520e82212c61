// Texts as the text dialog lays them out, for the tests that play them: a
// black one-line text of letters side by side by their widths in the font,
// their top-left corners relative to the item's centre. Also the folder in
// the test program's build folder where a test keeps its pictures to be
// looked at, wherever it is started from.
#pragma once

#include "engine/PrimitiveKinds.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <wx/filename.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace publishtest
{

struct SLetterStyle
{
    wxString face;
    int size = 24;
    bool bold = false;
};

inline std::shared_ptr<CZoLetter> NewLetter(int code, const SLetterStyle& style)
{
    auto letter = CZoLetter::Create();
    letter->SetInt(NPropId::kLetterCode, code);
    letter->SetInt(NPropId::kLetterSize, style.size);
    letter->SetString(NPropId::kLetterFont, style.face);
    letter->SetInt(NPropId::kLetterStyle, style.bold ? 1 : 0);
    letter->SetInt(NPropId::kLetterColor, 0x000000);
    return letter;
}

inline std::shared_ptr<CZoTextItem> AddLetterText(const std::shared_ptr<CZoPage>& page, const wxString& text,
                                                  const SLetterStyle& style, zowx::geom::CPointF centre, int frames)
{
    auto item = CZoTextItem::Create();
    std::vector<int> widths;
    int width = 0, height = 1;
    for (const wxUniChar c : text) {
        NImageBuilder::CLetter measure(nullptr);
        measure.SetFace(style.face);
        measure.SetStyle(style.bold, false);
        measure.SetSize(style.size);
        measure.SetText(wxString(c));
        const wxSize extent = measure.GetTextExtent();
        widths.push_back(extent.GetWidth());
        width += extent.GetWidth();
        height = std::max(height, extent.GetHeight());
    }
    int x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        auto letter = NewLetter(static_cast<int>(text[i].GetValue()), style);
        letter->SetDouble(NPropId::kCenterX, x - width / 2);
        letter->SetDouble(NPropId::kCenterY, -(height / 2));
        item->AppendLetter(letter);
        x += widths[i];
    }
    item->SetCenter(centre);
    item->SetSize(zowx::geom::CPointF(width, height));
    item->SetOriginalSize(zowx::geom::CPointF(width, height));
    item->SetFrameCount(frames);
    page->AppendItem(item);
    return item;
}

inline std::string KeptShotFolder(const std::string& name)
{
    const std::string dir = std::string(QZ_BINARY_DIR) + "/" + name;
    wxFileName::Mkdir(wxString::FromUTF8(dir), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir;
}

}  // namespace publishtest
