// Feeds arbitrary bytes to the sound constructor and, when it accepts them,
// encodes what it makes: a sound, a stream head and a few stream blocks.
#include "platform/swfkit/FSException.h"
#include "platform/swfkit/FSMovieObject.h"
#include "platform/swfkit/FSSoundConstructor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const transform::FSSoundConstructor sound(data, size);
        transform::encodeTag(*sound.defineSound(1), 9);
        if (sound.format() == transform::kSoundMP3) {
            const int perBlock = sound.sampleRate() / 12;
            transform::encodeTag(*sound.streamHeader(perBlock), 9);
            const int blocks = sound.streamBlockCount(perBlock);
            for (int n = 0; n < blocks && n < 8; ++n)
                transform::encodeTag(*sound.streamBlock(n, perBlock), 9);
        }
    } catch (const transform::FSException&) {
        // Refused input: the expected outcome for most bytes.
    }
    return 0;
}
