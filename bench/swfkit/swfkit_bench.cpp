// Cost of the SWF encoder: a movie of many shapes and frames, encoded plain and
// compressed, beside zlib alone over the same body; and the file size beside a
// plain estimate of the same shapes written with fixed, widest bit fields.
#include "platform/swfkit/swfkit.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>

using namespace transform;

namespace {

constexpr int kShapes = 2000;
constexpr int kEdges = 40;
constexpr int kFrames = 300;
constexpr int kPlacedPerFrame = 60;

// Deterministic pseudo-random numbers, so every run encodes the same movie.
struct Lcg {
    uint32_t state = 12345;
    int next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % uint32_t(range)) - range / 2;
    }
};

// Estimate in bits of a shape written with every field at its widest: 31-bit
// rectangle and move fields, 17-bit edge deltas, general lines.
int64_t fixedWidthBits(const FSShape& shape) {
    int64_t bits = 16 + 8 + 5 + 4 * 31 + 8 + 8 + 8 * 4 + 8;  // id, bounds, one solid fill, counts
    for (const FSShapeRecord& r : shape.records()) {
        if (std::holds_alternative<FSLine>(r))
            bits += 2 + 4 + 1 + 2 * 17;
        else if (std::holds_alternative<FSCurve>(r))
            bits += 2 + 4 + 4 * 17;
        else
            bits += 6 + 5 + 2 * 31 + 15;
    }
    return bits + 6;
}

struct Scene {
    FSMovie movie;
    int64_t estimateBytes = 0;  // shapes at fixed widths plus the other tags as written

    explicit Scene(bool compressed) : movie(compressed, 9) {
        Lcg rng;
        movie.setFrameSize(FSBounds(0, 0, 640 * 20, 480 * 20));
        movie.setFrameRate(24);
        int64_t shapeBytes = 0, fixedBytes = 0;
        for (int s = 0; s < kShapes; ++s) {
            FSShape shape;
            shape.add(FSShapeStyle().setFillStyle1(1).setMove(rng.next(4000), rng.next(4000)));
            for (int e = 0; e < kEdges; ++e) {
                const int size = (e % 7 == 0) ? 40000 : 400;
                if (e % 3 == 0)
                    shape.add(FSCurve(rng.next(size), rng.next(size), rng.next(size), rng.next(size)));
                else if (e % 5 == 0)
                    shape.add(FSLine(rng.next(size), 0));
                else
                    shape.add(FSLine(rng.next(size), rng.next(size)));
            }
            auto define = std::make_shared<FSDefineShape3>(
                movie.newIdentifier(), FSBounds(-20000, -20000, 20000, 20000),
                std::vector<FSFillStylePtr>{std::make_shared<FSSolidFill>(FSColor(s % 256, 40, 90, 200))}, shape);
            shapeBytes += int64_t(encodeTag(*define, 9).size());
            fixedBytes += fixedWidthBits(shape) / 8 + 6;
            movie.add(define);
        }
        for (int f = 0; f < kFrames; ++f) {
            for (int p = 0; p < kPlacedPerFrame; ++p) {
                const int depth = p + 1;
                auto place = f == 0 ? std::make_shared<FSPlaceObject3>(1 + (p * 31) % kShapes, depth)
                                    : std::make_shared<FSPlaceObject3>(FSPlaceObject2::Modify, 0, depth);
                place->setTransform(FSCoordTransform::translate(rng.next(12000) + 6000, rng.next(9000) + 4500) *
                                    FSCoordTransform::rotate(f * 3 + p) * FSCoordTransform::scale(1.5, 0.75));
                place->setColorTransform(FSColorTransform(1, 1, 1, float((f + p) % 256) / 255.0f));
                place->add(std::make_shared<FSBlurFilter>(0, 0, 1));
                movie.add(place);
            }
            movie.add(std::make_shared<FSShowFrame>());
        }
        estimateBytes = int64_t(movie.encode().size()) - shapeBytes + fixedBytes;
    }
};

const Scene& plainScene() {
    static const Scene scene(false);
    return scene;
}

const Scene& compressedScene() {
    static const Scene scene(true);
    return scene;
}

// Encodes the scene's movie once per iteration; returns the file size.
size_t encodeEachIteration(benchmark::State& state, const Scene& scene) {
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = scene.movie.encode();
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    return size;
}

void BM_EncodePlain(benchmark::State& state) {
    const Scene& scene = plainScene();
    const size_t size = encodeEachIteration(state, scene);
    state.counters["file_bytes"] = double(size);
    state.counters["fixed_width_estimate_bytes"] = double(scene.estimateBytes);
    state.counters["size_ratio"] = double(size) / double(scene.estimateBytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_EncodePlain)->Unit(benchmark::kMillisecond);

void BM_EncodeCompressed(benchmark::State& state) {
    state.counters["file_bytes"] = double(encodeEachIteration(state, compressedScene()));
}
BENCHMARK(BM_EncodeCompressed)->Unit(benchmark::kMillisecond);

// zlib alone over the body the compressed encoder packs: the share of the
// compressed encode that is not the kit's own work.
void BM_ZlibAloneOnTheSameBody(benchmark::State& state) {
    const std::vector<uint8_t> file = plainScene().movie.encode();
    std::vector<uint8_t> packed(compressBound(uLong(file.size())));
    uLongf size = 0;
    for (auto _ : state) {
        size = uLongf(packed.size());
        compress2(packed.data(), &size, file.data() + 8, uLong(file.size() - 8), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["body_bytes"] = double(file.size() - 8);
    state.counters["packed_bytes"] = double(size);
}
BENCHMARK(BM_ZlibAloneOnTheSameBody)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
