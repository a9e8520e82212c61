// A page on which the editor and the browser player must agree: linear
// gradients of two and three stops, a circular one of three, an open and a
// closed pen path, an open Bezier path and a picture shown at its own size
// and at twice it. Also the comparison of an editor picture of it with the
// player's, pixel by pixel, with the misses counted by the kind of item.
#pragma once

#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"

#include <wx/image.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace publishtest
{

namespace agreement
{

using zowx::geom::CPointF;

const int kWidth = 340;
const int kHeight = 100;
const int kFrames = 3;
// Per colour channel.
const int kTolerance = 16;
const double kLeastAgreement = 0.99;

inline std::shared_ptr<CZoColorUnit> Stop(unsigned rgb, double position)
{
    auto stop = CZoColorUnit::Create();
    stop->SetInt(NPropId::kColor, static_cast<int>(0xFF000000u | rgb));
    stop->SetDouble(NPropId::kStopPosition, position);
    return stop;
}

// A rectangle of the given size filled with a gradient of evenly spaced
// stops, linear (TFill = CZoColorGradL) or circular (CZoColorGradC).
template <typename TFill = CZoColorGradL>
void AddGradientRect(const std::shared_ptr<CZoPage>& page, CPointF centre, std::initializer_list<unsigned> colours,
                     CPointF size = CPointF(60, 40))
{
    auto rect = CZoRectItem::Create();
    rect->SetCenter(centre);
    rect->SetSize(size);
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    rect->SetFrameCount(kFrames);
    auto fill = TFill::Create();
    while (fill->GetStopCount() > 0)
        fill->RemoveStop(0);
    const double last = static_cast<double>(colours.size() - 1);
    double at = 0;
    for (unsigned colour : colours)
        fill->AppendStop(Stop(colour, at++ / last));
    rect->SetColor(0, fill);
    page->AppendItem(rect);
}

// A black pen path of straight segments through the points (relative to the centre).
template <typename TPath = CZoPenItem>
void AddPenPath(const std::shared_ptr<CZoPage>& page, CPointF centre, std::initializer_list<CPointF> points)
{
    auto pen = TPath::Create();
    pen->SetCenter(centre);
    pen->SetDouble(NPropId::kLineWidth, 4);
    pen->SetSingleColor(static_cast<int>(0xFF000000u));
    pen->SetFrameCount(kFrames);
    for (const CPointF& p : points)
        pen->AppendBezierPoint(p.x, p.y, true, p.x, p.y, false, p.x, p.y, true, 0);
    page->AppendItem(pen);
}

inline wxImage Picture(int width, int height)
{
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(40 + 200 * x / width),
                           static_cast<unsigned char>(220 - 180 * y / height), 90);
    return picture;
}

inline void AddPicture(const std::shared_ptr<CZoPage>& page, CPointF centre, int side, double scale)
{
    auto item = CZoImageItem::Create();
    item->SetImage(Picture(side, side * 3 / 4));
    item->SetSize(CPointF(side * scale, side * 3 / 4 * scale));
    item->SetCenter(centre);
    item->SetFrameCount(kFrames);
    page->AppendItem(item);
}

// The page's items, on a page of kWidth × kHeight.
inline void AddItems(const std::shared_ptr<CZoPage>& page)
{
    AddGradientRect(page, CPointF(35, 25), {0x0000FF, 0xFF0000});
    AddGradientRect(page, CPointF(105, 25), {0x0000FF, 0x00FF00, 0xFF0000});
    AddGradientRect<CZoColorGradC>(page, CPointF(295, 50), {0xFFFF00, 0x00FFFF, 0xFF00FF}, CPointF(80, 80));
    AddPenPath(page, CPointF(35, 75), {CPointF(-25, -15), CPointF(0, 15), CPointF(25, -15)});
    AddPenPath(page, CPointF(105, 75),
               {CPointF(-25, -15), CPointF(25, -15), CPointF(25, 15), CPointF(-25, 15), CPointF(-25, -15)});
    AddPenPath<CZoBezierItem>(page, CPointF(165, 75), {CPointF(-20, -15), CPointF(0, 15), CPointF(20, -15)});
    AddPicture(page, CPointF(165, 25), 40, 1.0);
    AddPicture(page, CPointF(220, 70), 20, 2.0);
}

// Where each kind of item lies on the page, with a margin for its edges.
struct SKindBox
{
    const char* kind;
    int left, top, right, bottom;
};
const SKindBox kKinds[] = {
    {"gradients", 0, 0, 70, 50},    {"gradients", 70, 0, 140, 50},      {"gradients", 250, 5, 340, 95},
    {"pen paths", 0, 52, 192, 100}, {"picture at 1x", 140, 5, 190, 45}, {"picture at 2x", 195, 50, 245, 90},
};

inline const char* KindAt(int x, int y)
{
    for (const SKindBox& box : kKinds)
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            return box.kind;
    return "page";
}

inline int Channel(const wxImage& image, int x, int y, int c)
{
    return int(image.GetData()[3 * (y * image.GetWidth() + x) + c]);
}

// Whether the two pictures agree at the pixel within the tolerance.
inline bool Near(const wxImage& a, const wxImage& b, int x, int y)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(Channel(a, x, y, c) - Channel(b, x, y, c)) > kTolerance)
            return false;
    return true;
}

struct SAgreement
{
    int agree = 0;
    int pixels = 0;
    // "kind: misses" for every kind that misses, and the first miss.
    std::string misses;
};

// Every pixel but the outermost ring of the editor's picture against the
// player's (both kWidth × kHeight).
inline SAgreement Compare(const wxImage& editor, const wxImage& player)
{
    SAgreement result;
    std::vector<std::pair<std::string, int>> byKind;
    std::string first;
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            ++result.pixels;
            if (Near(editor, player, x, y)) {
                ++result.agree;
                continue;
            }
            const std::string kind = KindAt(x, y);
            auto it = byKind.begin();
            while (it != byKind.end() && it->first != kind)
                ++it;
            if (it == byKind.end())
                byKind.emplace_back(kind, 1);
            else
                ++it->second;
            if (first.empty()) {
                std::ostringstream s;
                s << "first at (" << x << ", " << y << "): editor " << Channel(editor, x, y, 0) << " "
                  << Channel(editor, x, y, 1) << " " << Channel(editor, x, y, 2) << ", player "
                  << Channel(player, x, y, 0) << " " << Channel(player, x, y, 1) << " " << Channel(player, x, y, 2);
                first = s.str();
            }
        }
    std::ostringstream s;
    for (const auto& [kind, count] : byKind)
        s << kind << ": " << count << "; ";
    result.misses = s.str() + first;
    return result;
}

}  // namespace agreement

}  // namespace publishtest
