// The revised-font digest that proves every revision: its cost over a synthetic 24 MB font and,
// when bench/make-real-fonts has made them, over each large real font's new release in
// bench/out/. Prints the time per digest and the throughput.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fontmodel/RevisedFontDigest.h"
#include "platform/Files.h"
#include "support/FontImageBuilder.h"

using namespace tovrel;

namespace {

// This is 25,165,824 bytes, so the font_MB counter, which divides by 1e6, shows about 25.2 for
// this font.
constexpr size_t kSyntheticCffLength = 24u << 20;

std::vector<uint8_t> SyntheticFont() {
    std::vector<uint8_t> cff(kSyntheticCffLength);
    // As 7 is odd, the low byte takes all 256 values before the pattern repeats: 0, 7, 14, up to
    // 252, then 3.
    for (size_t i = 0; i < cff.size(); ++i) cff[i] = static_cast<uint8_t>(i * 7);
    return CFontImageBuilder()
        .AddTable("CFF ", std::move(cff))
        .AddTable("head", MakeHeadTable(0x00010042))
        .AddTable("name", MakeNameTable({{1, 0, 0, 4, "Example Sans Regular"},
                                         {1, 0, 0, 13, "License serial 000000."},
                                         {3, 1, 0x409, 13, Utf16BigEndian("License serial 0.")}}))
        .Build();
}

void DigestOf(benchmark::State& state, const std::vector<uint8_t>& image) {
    for (auto _ : state) {
        auto digest = ComputeRevisedFontDigest(image);
        if (!digest) state.SkipWithError("no digest");
        benchmark::DoNotOptimize(digest);
    }
    // The total over all iterations, which the library divides by the measured time to give bytes
    // per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    state.counters["font_MB"] = static_cast<double>(image.size()) / 1e6;
}

// Registers one benchmark per bench/out/<Name>/new.otf.
void RegisterRealFonts() {
    const std::filesystem::path out = std::filesystem::path(TOVREL_SOURCE_DIR) / "bench" / "out";
    // With an error code, a missing bench/out gives an empty range instead of an exception, and
    // the synthetic font is timed alone.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(out, error)) {
        // The benchmark runs after this function has returned; the lambda's copy of the pointer
        // keeps the image alive without copying the font.
        auto image = std::make_shared<std::vector<uint8_t>>();
        if (!ReadWholeFile((entry.path() / "new.otf").string(), image.get())) continue;
        benchmark::RegisterBenchmark(("BM_Digest/" + entry.path().filename().string()).c_str(),
                                     [image](benchmark::State& state) { DigestOf(state, *image); })
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<uint8_t> synthetic = SyntheticFont();
    // The lambda holds a reference to synthetic, which must therefore live until
    // RunSpecifiedBenchmarks returns. Registration comes before that call, which runs what has
    // been registered by then.
    benchmark::RegisterBenchmark("BM_Digest/Synthetic24MB", [&](benchmark::State& state) {
        DigestOf(state, synthetic);
    })->Unit(benchmark::kMillisecond);
    RegisterRealFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
