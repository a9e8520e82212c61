// Pictures of published movies at chosen frames, all played in one browser
// run, and the share of pixels on which two pictures agree. A frame is
// caught by a script that traces the runner's end mark and stops there; the
// script is added to the document only while it is published.
// Needs node, chromium and the npm helpers (the player fixture checks them).
#pragma once

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/units/ZoUnits.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfexport/publish_util.h"

#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace publishtest
{

// One movie to play: the document published for the player code, stopped
// at the frame of its first page.
struct SFrameShot
{
    std::shared_ptr<CZoDocRoot> root;
    int code = 90;
    int frame = 0;
    // The movie's file name in the folder; its picture is name + ".png".
    std::string name;
    wxImage picture;
    // Why there is no picture, when there is none.
    std::string error;
};

// Publishes every shot's movie into dir and plays them all in one browser
// run of the player size (width x height); fills each shot's picture or
// error. The player's output is returned for the caller's messages. The
// renderer is the runner's (see run_player.mjs); empty takes its default.
inline std::string PlayFrames(std::vector<SFrameShot>& shots, const std::string& node, const std::string& chromium,
                              const std::string& dir, int width, int height, const std::string& renderer = "")
{
    std::vector<std::string> args = {node,
                                     std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     "--screenshot",
                                     "--size",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     QZ_NPM_DIR,
                                     chromium,
                                     dir};
    if (!renderer.empty())
        args.insert(args.begin() + 2, {"--renderer", renderer});
    std::vector<SFrameShot*> played;
    for (SFrameShot& shot : shots) {
        const std::shared_ptr<CZoPage> page = shot.root ? shot.root->GetPage(0) : nullptr;
        if (!page) {
            shot.error = "no page to play";
            continue;
        }
        IZoScriptUnitOwner& scripts = *page;
        const int before = scripts.GetCount();
        AddFrameScript(page, shot.frame, "trace(\"END\"); stop();");
        CSwfPublish publish(shot.root);
        const bool ok = publish.Publish(std::nullopt, shot.root, wxString::FromUTF8(dir + "/" + shot.name), shot.root,
                                        shot.code, 0);
        while (scripts.GetCount() > before)
            scripts.RemoveAt(before);
        if (!ok) {
            shot.error = "publish failed: " + publish.GetFailureReason().utf8_string();
            continue;
        }
        args.push_back(shot.name);
        played.push_back(&shot);
    }
    if (played.empty())
        return std::string();
    const SProcessResult run = RunProcess(args, 600);
    wxInitAllImageHandlers();
    for (size_t i = 0; i < played.size(); ++i) {
        SFrameShot& shot = *played[i];
        if (run.exitCode != 0 || run.out.find("shot " + std::to_string(i) + "\n") == std::string::npos) {
            shot.error = "the player gave no picture";
            continue;
        }
        if (!shot.picture.LoadFile(wxString::FromUTF8(dir + "/" + shot.name + ".png"), wxBITMAP_TYPE_PNG))
            shot.error = "the player's picture could not be read";
    }
    return run.out + run.err;
}

// How many pixels of an area two pictures share within a tolerance per
// colour channel.
struct SPixelAgreement
{
    int agree = 0;
    int pixels = 0;
    // The first pixel that differs, described.
    std::string firstMiss;

    double Share() const { return pixels ? double(agree) / pixels : 0.0; }
};

// Over the pixels of the area that both pictures hold.
inline SPixelAgreement PixelAgreement(const wxImage& a, const wxImage& b, const wxRect& area, int tolerance)
{
    SPixelAgreement result;
    const wxRect inside =
        area.Intersect(wxRect(0, 0, std::min(a.GetWidth(), b.GetWidth()), std::min(a.GetHeight(), b.GetHeight())));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
            ++result.pixels;
            const int da = std::abs(int(a.GetRed(x, y)) - int(b.GetRed(x, y)));
            const int dg = std::abs(int(a.GetGreen(x, y)) - int(b.GetGreen(x, y)));
            const int db = std::abs(int(a.GetBlue(x, y)) - int(b.GetBlue(x, y)));
            if (da <= tolerance && dg <= tolerance && db <= tolerance) {
                ++result.agree;
                continue;
            }
            if (result.firstMiss.empty()) {
                std::ostringstream s;
                s << "(" << x << ", " << y << "): " << int(a.GetRed(x, y)) << " " << int(a.GetGreen(x, y)) << " "
                  << int(a.GetBlue(x, y)) << " against " << int(b.GetRed(x, y)) << " " << int(b.GetGreen(x, y)) << " "
                  << int(b.GetBlue(x, y));
                result.firstMiss = s.str();
            }
        }
    return result;
}

}  // namespace publishtest
