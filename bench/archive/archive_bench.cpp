// Saves and loads a large generated object tree through memory streams and
// reports MB/s for both, beside the speed of moving the same bytes through the
// same streams with no archive work; the ratios printed at the end are the
// archive's overhead.
#include "tests/model/archive_fakes.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace archive_fakes;

namespace {

// 200 groups of 60 leaves, each leaf with a handful of properties, a stroke of
// 16 points and a path of 4 Bezier points; every group also refers again to a
// leaf of the group before it, so later occurrences are part of the mix.
std::shared_ptr<CFakeGroup> MakeTree()
{
    auto root = CFakeGroup::Create();
    std::shared_ptr<CZoObj> previous;
    for (int g = 0; g < 200; ++g) {
        auto group = CFakeGroup::Create();
        group->GetNumberMap()[1] = g;
        for (int i = 0; i < 60; ++i) {
            auto leaf = CFakeLeaf::Create();
            for (int p = 0; p < 8; ++p)
                leaf->GetNumberMap()[0x2100 + p] = (g * 60 + i) * 65536 + p;
            leaf->GetStringMap()[0x1001] = zolib::CByteBuffer("Rectangle 12\0\0\0\0", 16);
            leaf->GetStringMap()[0x1002] = zolib::CByteBuffer("_root.counter\0\0\0\0", 17);
            for (int p = 0; p < 16; ++p)
                leaf->GetListPoints().push_back(ListPoint(p * 100.0, i * 50.0, true));
            for (int p = 0; p < 4; ++p) {
                BezierPoint bezier;
                bezier.points[1].x = p * 1000.0;
                bezier.kind = p & 1;
                leaf->GetBezierPoints().push_back(bezier);
            }
            group->children.push_back(leaf);
        }
        if (previous)
            group->children.push_back(previous);
        previous = group->children.front();
        root->children.push_back(group);
    }
    return root;
}

std::vector<std::uint8_t> Save(const std::shared_ptr<CFakeGroup>& root)
{
    wxMemoryOutputStream out;
    {
        CZoArchive ar(out);
        root->Serialize(ar);
    }
    std::vector<std::uint8_t> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

const std::shared_ptr<CFakeGroup>& Tree()
{
    static const std::shared_ptr<CFakeGroup> tree = MakeTree();
    return tree;
}

const std::vector<std::uint8_t>& Saved()
{
    static const std::vector<std::uint8_t> bytes = Save(Tree());
    return bytes;
}

// Output goes into a buffer of the final size: a growing memory stream
// reallocates on every small write, which would measure the allocator rather
// than the archive.
void ArchiveSave(benchmark::State& state)
{
    std::vector<std::uint8_t> target(Saved().size());
    for (auto _ : state) {
        wxMemoryOutputStream out(target.data(), target.size());
        CZoArchive ar(out);
        Tree()->Serialize(ar);
        benchmark::DoNotOptimize(out.GetLength());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Saved().size()));
}

void ArchiveLoad(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = Saved();
    for (auto _ : state) {
        auto root = CFakeGroup::Create();
        {
            wxMemoryInputStream in(bytes.data(), bytes.size());
            CZoArchive ar(in, CZoArchive::OpenForLoading(), FakeFactory());
            root->Serialize(ar);
        }
        benchmark::DoNotOptimize(root->children.size());
        // Freeing the loaded tree is not part of loading.
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void StreamWrite(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = Saved();
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state) {
        wxMemoryOutputStream out(target.data(), target.size());
        out.Write(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.GetLength());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void StreamRead(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = Saved();
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        in.Read(target.data(), target.size());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

BENCHMARK(ArchiveSave)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamRead)->Unit(benchmark::kMillisecond);

// Prints what the console reporter prints, then MB/s and the overhead ratios.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    CRatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end())
                m_rates[run.benchmark_name()] = found->second.value / 1e6;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nstream of %.1f MB\n", Saved().size() / 1e6);
        for (const auto& [name, rate] : m_rates)
            std::printf("%-12s %10.1f MB/s\n", name.c_str(), rate);
        Ratio("ArchiveSave", "StreamWrite");
        Ratio("ArchiveLoad", "StreamRead");
    }

private:
    void Ratio(const char* archive, const char* plain)
    {
        if (m_rates.count(archive) && m_rates.count(plain) && m_rates[archive] > 0)
            std::printf("%s takes %.1f times as long as %s\n", archive, m_rates[plain] / m_rates[archive], plain);
    }
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
