// The model's document of every item kind made ready for publishing: real
// sound and video bytes, a named item, a click and a key action and a frame
// script. Header only, for the publish tests.
#pragma once

#include "flv_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/MediaInfoReader.h"
#include "tests/support/model_fixtures.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace everykind
{

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Half a second of a 16-bit mono tone at 22050 Hz.
inline std::vector<uint8_t> Wav()
{
    const uint32_t samples = 11025;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutLe(out, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(c));
    for (uint32_t v : {16u, 1u | (1u << 16), 22050u, 44100u, 2u | (16u << 16)})
        PutLe(out, v, 4);
    for (char c : std::string("data"))
        out.push_back(static_cast<uint8_t>(c));
    PutLe(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.07))), 2);
    return out;
}

// A script unit; a key trigger takes the number as its key, others as the
// action's number.
inline std::shared_ptr<CZoScriptUnit> Unit(int trigger, int action, int number = 0, const wxString& text = "")
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, trigger == NScriptKind::kTriggerKey ? number : 0);
    unit->SetInt(NPropId::kActionKind, action);
    unit->SetInt(NPropId::kActionNumber, trigger == NScriptKind::kTriggerKey ? 0 : number);
    unit->SetString(NPropId::kActionText, text);
    return unit;
}

// What a publish of the document below lists as problems: players before 8
// take no video, and its video ("Video1") is left out.
inline std::vector<wxString> EveryKindProblems(int code)
{
    if (code >= NPlayerCode::kPlayer8)
        return {};
    return {"The video \"Video1\" is left out of the movie: the target player plays video from Flash Player 8 on."};
}

// The model's document of every item kind, with real media bytes, a named
// item ("box", the first rectangle), an item that goes to the second page
// when clicked, a key and a frame script on the first page, a text field
// bound to the variable "score".
inline std::shared_ptr<CZoDocRoot> EveryKindDocument()
{
    InstallSwfMediaInfoReader();
    wxImage picture = model_fixtures::Picture(8, 6, 40);
    picture.InitAlpha();
    for (int x = 0; x < 8; ++x)
        picture.SetAlpha(x, 0, static_cast<unsigned char>(x * 30));
    auto root = model_fixtures::MakeEveryItemDocument(picture);
    root->SetPageSize(ZoPageSize(320, 240));
    const std::vector<uint8_t> wav = Wav();
    flvtest::SFlvWriter flv;
    for (int i = 0; i < 3; ++i)
        flv.Tag(9, static_cast<uint32_t>(i * 100), flvtest::H263(5));
    auto page = root->GetPage(0);
    const int secondId = root->GetPage(1)->GetInt(NPropId::kPageId);
    bool named = false;
    bool clicked = false;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        const std::shared_ptr<CZoItem> item = page->GetItem(i);
        if (auto sound = std::dynamic_pointer_cast<CZoSoundItem>(item))
            sound->SetData(wav.data(), static_cast<int>(wav.size()));
        if (auto video = std::dynamic_pointer_cast<CZoVideoItem>(item)) {
            video->SetData(flv.bytes.data(), static_cast<int>(flv.bytes.size()));
            video->ReadVideoInfo();
        }
        if (auto field = std::dynamic_pointer_cast<CZoDynamicTextItem>(item))
            field->SetString(NPropId::kDynTextVariable, "score");
        auto shape = std::dynamic_pointer_cast<CZoRectItem>(item);
        if (!shape)
            continue;
        if (!named) {
            shape->SetInt(NPropId::kInstanceKind, 1);
            shape->SetString(NPropId::kInstanceName, "box");
            named = true;
        } else if (!clicked) {
            shape->IZoScriptUnitOwner::InsertAt(
                0, Unit(NScriptKind::kTriggerClickA, NScriptKind::kActionGoToPage, secondId));
            clicked = true;
        }
    }
    page->IZoScriptUnitOwner::InsertAt(0, Unit(NScriptKind::kTriggerKey, NScriptKind::kActionStop, 'A'));
    page->IZoScriptUnitOwner::InsertAt(
        0, Unit(NScriptKind::kTriggerFrame, NScriptKind::kActionCustom, 1, "trace(\"frame\")"));
    root->LinkChildrenToRoot();
    return root;
}

}  // namespace everykind
