// Plays a document's movie in the browser player and takes its picture at a
// chosen frame of the first page: the frame gets a script that traces the
// runner's end mark and stops there, in a copy of the document, so the
// caller's document is left as it is. Needs node, chromium and the npm helpers (the
// player fixture's requirements).
#pragma once

#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/support/require_tool.h"
#include "tests/swfexport/publish_util.h"
#include "tests/swfkit/test_util.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <memory>
#include <string>

namespace publishtest
{

struct SPlayerShot
{
    wxImage picture;
    // Why there is no picture, when there is none.
    std::string error;
};

inline SPlayerShot PlayerShotAt(CZoFlashDocument& original, int frame, int code = 90)
{
    SPlayerShot shot;
    // The copy is the saved document read back.
    wxMemoryOutputStream out;
    CZoFlashDocument copy;
    if (!original.SaveToStream(out)) {
        shot.error = "the document could not be saved";
        return shot;
    }
    wxMemoryInputStream in(out);
    if (!copy.LoadFromStream(in)) {
        shot.error = "the saved document could not be read back";
        return shot;
    }
    const std::shared_ptr<CZoDocRoot> root = copy.GetDocRoot();
    if (!root || root->GetPageCount() == 0) {
        shot.error = "no page to play";
        return shot;
    }
    AddFrameScript(root->GetPage(0), frame, "trace(\"END\"); stop();");
    swftest::TempDir temp;
    const std::string name = "shot.swf";
    CSwfPublish publish(root);
    if (!publish.Publish(std::nullopt, root, wxString::FromUTF8(temp.file(name)), root, code, 0)) {
        shot.error = "publish failed: " + publish.GetFailureReason().utf8_string();
        return shot;
    }
    const int width = root->GetInt(NPropId::kPageWidth);
    const int height = root->GetInt(NPropId::kPageHeight);
    const SProcessResult played = RunProcess(
        {qztest::FindTool("node"), std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs", "--screenshot",
         "--size", std::to_string(width) + "x" + std::to_string(height), QZ_NPM_DIR, qztest::FindTool("chromium"),
         temp.path(), name},
        300);
    if (played.exitCode != 0 || played.out.find("shot 0") == std::string::npos) {
        shot.error = "the player gave no picture: " + played.out + played.err;
        return shot;
    }
    wxInitAllImageHandlers();
    if (!shot.picture.LoadFile(wxString::FromUTF8(temp.file(name) + ".png"), wxBITMAP_TYPE_PNG))
        shot.error = "the player's picture could not be read";
    return shot;
}

}  // namespace publishtest
