// Prints what a saved document holds, one line per page, item and animation,
// as "key value" words a shell script can pick with awk:
//   document width W height H pages P
//   page N title T items K
//   item N.T kind K x X y Y w W h H angle A fill RRGGBB|- text S size Z colour RRGGBB|-
//   unit N.T name U category C kind K start F frames G
// N is the page's place (1 on), T an item's title; numbers in the C locale.
#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropText.h"

#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

constexpr int kUsageError = 2;
constexpr int kReadError = 1;
constexpr int kRgbMask = 0xFFFFFF;

std::string Text(const wxString& text)
{
    std::string out(text.utf8_str());
    for (char& c : out)
        if (c == ' ' || c == '\n' || c == '\t')
            c = '_';
    return out.empty() ? "-" : out;
}

std::string Number(double value)
{
    return Text(NPropId::FormatNumber(value));
}

// Colours are stored with red in the low byte; printed as RRGGBB.
std::string Rgb(long colour)
{
    const unsigned value = static_cast<unsigned>(colour) & kRgbMask;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return buffer;
}

// The first colour of a shape, when it is a plain one.
std::string FillOf(const CZoObj& item)
{
    const auto* owner = dynamic_cast<const CZoColorOwner*>(&item);
    if (!owner || owner->GetColorCount() == 0)
        return "-";
    const auto fill = owner->GetColor(0);
    return dynamic_cast<const CZoColorSolid*>(fill.get()) ? Rgb(fill->GetInt(NPropId::kColor)) : "-";
}

// A text's letters, and the size and colour of its first one.
void PrintText(const CZoObj& item)
{
    const auto* text = dynamic_cast<const CZoTextItem*>(&item);
    if (!text || text->GetLetterCount() == 0) {
        std::printf(" text - size - colour -");
        return;
    }
    wxString letters;
    for (const auto& letter : *text->GetLetters())
        letters += wxUniChar(static_cast<unsigned>(letter->GetInt(NPropId::kLetterCode)));
    const auto first = text->GetLetter(0);
    std::printf(" text %s size %d colour %s", Text(letters).c_str(), first->GetInt(NPropId::kLetterSize),
                Rgb(first->GetInt(NPropId::kLetterColor)).c_str());
}

void PrintUnits(int page, const std::string& title, const CZoGeometryItem& item)
{
    const auto units = item.GetUnits(false);
    if (!units)
        return;
    for (const auto& unit : *units) {
        const auto* type = dynamic_cast<const IZoAnimationUnitType*>(unit.get());
        const auto* life = dynamic_cast<const IZoLifeTimeKeeper*>(unit.get());
        std::printf("unit %d.%s name %s category %d kind %d start %d frames %d\n", page, title.c_str(),
                    type ? Text(type->GetUnitName()).c_str() : "-", type ? type->GetUnitCategory() : -1,
                    type ? type->GetUnitKind() : -1, life ? life->GetStartFrame() : -1,
                    life ? life->GetFrameCount() : -1);
    }
}

void PrintItem(int page, const CZoItem& item)
{
    const std::string title = Text(item.GetTitle(0));
    std::printf("item %d.%s kind %s", page, title.c_str(), Text(item.GetKindName()).c_str());
    const auto* shape = dynamic_cast<const CZoGeometryItem*>(&item);
    if (shape) {
        std::printf(" x %s y %s w %s h %s angle %s", Number(item.GetDouble(NPropId::kCenterX)).c_str(),
                    Number(item.GetDouble(NPropId::kCenterY)).c_str(),
                    Number(item.GetDouble(NPropId::kWidth)).c_str(),
                    Number(item.GetDouble(NPropId::kHeight)).c_str(),
                    Number(item.GetDouble(NPropId::kAngle)).c_str());
    }
    std::printf(" fill %s", FillOf(item).c_str());
    PrintText(item);
    std::printf("\n");
    if (shape)
        PrintUnits(page, title, *shape);
}

void PrintDocument(const CZoDocRoot& root)
{
    std::printf("document width %d height %d pages %d\n", root.GetInt(NPropId::kPageWidth),
                root.GetInt(NPropId::kPageHeight), root.GetPageCount());
    for (int index = 0; index < root.GetPageCount(); ++index) {
        const auto page = root.GetPage(index);
        if (!page)
            continue;
        const auto& items = *page->GetItems();
        std::printf("page %d title %s items %zu\n", index + 1, Text(page->GetTitle(0)).c_str(), items.size());
        for (const auto& object : items)
            if (const auto* item = dynamic_cast<const CZoItem*>(object.get()))
                PrintItem(index + 1, *item);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.zof\n", argv[0]);
        return kUsageError;
    }
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "%s: the toolkit did not start\n", argv[0]);
        return kReadError;
    }
    CZoFlashDocument doc;
    wxFileInputStream in(wxString::FromUTF8(argv[1]));
    if (!in.IsOk() || !doc.LoadFromStream(in) || !doc.GetDocRoot()) {
        std::fprintf(stderr, "%s: could not read %s\n", argv[0], argv[1]);
        return kReadError;
    }
    PrintDocument(*doc.GetDocRoot());
    return 0;
}
