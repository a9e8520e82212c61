// Sound continuations: while a movie is published, a sound that plays past
// the end of its page goes on at the start of the following pages.
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"

namespace {

std::shared_ptr<CZoVirtualSoundItem> MakeContinuation(const std::shared_ptr<CZoSoundItem>& source, double offset)
{
    auto continuation = CZoVirtualSoundItem::Create();
    continuation->SetStartFrame(0);
    continuation->SetSource(source);
    continuation->SetOffset(offset);
    return continuation;
}

double RateOf(const std::shared_ptr<CZoSoundItem>& sound)
{
    return sound ? sound->GetEffectiveFrameRate() : CZoSoundItem::kFallbackFrameRate;
}

} // namespace

void CZoPageOwner::UpdateSoundContinuations()
{
    std::shared_ptr<CZoPage> before;
    for (const auto& page : *GetPages()) {
        if (!page)
            continue;
        RemoveSoundContinuations(*page);
        if (before) {
            // Wide enough that no length or start read from a document overflows.
            const long long previousLength = before->GetFrameCount();
            ZoSoundItemList sounds;
            ZoVirtualSoundItemList continuations;
            before->CollectPublishedSounds(sounds, continuations);
            for (const auto& sound : sounds) {
                const long long start = sound->GetInt(NPropId::kStartFrame);
                if (start + sound->GetLengthInFrames() - previousLength > 0)
                    page->InsertItem(0, MakeContinuation(sound, (previousLength - start) / RateOf(sound)));
            }
            for (const auto& continuation : continuations) {
                if (static_cast<long long>(continuation->GetLengthInFrames()) - previousLength <= 0)
                    continue;
                const std::shared_ptr<CZoSoundItem>& source = continuation->GetSource();
                const double offset = (continuation->GetOffsetInFrames() + previousLength) / RateOf(source);
                page->InsertItem(0, MakeContinuation(source, offset));
            }
        }
        before = page;
    }
}
