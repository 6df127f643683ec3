// Loading and applying a patch the size of a real 'CFF ' revision: 60,000 copy chunks and
// 60,000 insert chunks over a table of some 2.9 MB. Prints the time per load and per apply,
// and the heap allocations each makes (which must not grow with the number of chunks).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"
#include "support/AllocationCounter.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"

using namespace tovrel;

namespace {

constexpr uint32_t kChunkPairs = 60000;
constexpr uint32_t kCopyLength = 40;
constexpr uint32_t kInsertLength = 8;
constexpr uint32_t kInstalledLength = kChunkPairs * (kCopyLength + kInsertLength);

// An installed 'CFF ' table of kInstalledLength bytes, and a patch whose revised table takes
// every copy from a moved place (the previous pair's bytes) and puts an insert after it.
struct SyntheticRevision {
    SyntheticRevision() {
        std::vector<uint8_t> installed(kInstalledLength);
        for (uint32_t i = 0; i < kInstalledLength; ++i) installed[i] = static_cast<uint8_t>(i * 7);
        image = CFontImageBuilder().AddTable("CFF ", std::move(installed)).Build();

        std::vector<PatchCopyChunk> copies;
        std::vector<PatchInsertChunk> inserts;
        const uint32_t pair = kCopyLength + kInsertLength;
        for (uint32_t i = 0; i < kChunkPairs; ++i) {
            const uint32_t source = (i == 0 ? 0 : i - 1) * pair;
            copies.push_back({source, kCopyLength, i * pair});
            inserts.push_back({i * pair + kCopyLength, std::vector<uint8_t>(kInsertLength, 0x5A)});
        }
        patch = CPatchBuilder()
                    .FontName("Example Sans Regular")
                    .AddChanged("CFF ", kChunkPairs * pair, std::move(copies), std::move(inserts))
                    .Build();
    }

    std::vector<uint8_t> image;
    std::vector<uint8_t> patch;
};

const SyntheticRevision& Revision() {
    static const SyntheticRevision revision;
    return revision;
}

void SetCounters(benchmark::State& state, int64_t allocations) {
    state.counters["chunks"] = 2.0 * kChunkPairs;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["patch_MB"] = static_cast<double>(Revision().patch.size()) / 1e6;
}

void BM_LoadPatch(benchmark::State& state) {
    const SyntheticRevision& revision = Revision();
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCount();
        CMakeSabunData patch;
        if (!patch.LoadPatchBytes(revision.patch)) state.SkipWithError("patch did not load");
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(patch.records.data());
    }
    SetCounters(state, allocations);
}
BENCHMARK(BM_LoadPatch)->Unit(benchmark::kMillisecond);

void BM_ApplyDifference(benchmark::State& state) {
    const SyntheticRevision& revision = Revision();
    CMakeSabunData patch;
    CTagObject table;
    if (!patch.LoadPatchBytes(revision.patch) ||
        !table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(0), revision.image)) {
        state.SkipWithError("setup failed");
        return;
    }
    const CSabunTagObject& record = *patch.FindRecordByDirIndex(0);
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCount();
        if (!ApplyDifference(table, record)) state.SkipWithError("patch did not apply");
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(table.newData.data());
    }
    SetCounters(state, allocations);
}
BENCHMARK(BM_ApplyDifference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
