// Times what the old release's identity adds to identification: the search of a drive holding
// the four demo fonts (customers' copies, and a look-alike of each re-saved with a 'DSIG'
// table) with the demo package's catalogue, once with the identity the package carries and once
// with it taken away; and, when bench/make-real-fonts has made them, the identification of one
// large real font (a customer's copy and a look-alike) with and without its old release's
// identity. Each figure is the best of several rounds after one untimed round.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "engine/OpenTypeManager.h"
#include "fontmodel/ReleaseIdentity.h"
#include "package/ResFileCtrl.h"
#include "platform/Files.h"
#include "platform/ListedDriveProvider.h"
#include "platform/ListedKnownFontPlaces.h"
#include "support/FixtureFonts.h"
#include "support/PackageFolder.h"
#include "support/ReleaseVariants.h"
#include "support/TempTree.h"

using namespace tovrel;

namespace {

constexpr int kRounds = 50;

// Takes the minimum, not the mean, because other work on the machine can only lengthen a round.
// The first call warms the file cache and is not counted.
double BestSeconds(const std::function<void()>& run) {
    run();
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

int NeverStop(const char*, void*) {
    return 0;
}

void TimeDemoSearch() {
    CTempTree tree;
    for (std::string_view name : kFixtureFontNames) {
        const std::vector<ReleaseVariant> variants = OldReleaseVariants(name);
        // Both files keep the same name in different folders, so the name test treats them alike
        // and only their contents differ. The indexes 0 and 4 rely on the order in which
        // OldReleaseVariants lists its variants.
        tree.WriteFile("C/fonts/" + std::string(name) + ".otf",
                       std::string(variants[0].image.begin(), variants[0].image.end()));
        tree.WriteFile("C/resaved/" + std::string(name) + ".otf",
                       std::string(variants[4].image.begin(), variants[4].image.end()));
    }
    const CMemoryResourceProvider resources = LoadPackageFolder(kDemoPackageFolder);
    CResFileCtrl manifest(resources);
    // BuildTargetList walks the manifest's entries, so the manifest has to be loaded before the
    // first search.
    manifest.Load();
    const auto search = [&](bool withIdentity, size_t* found) {
        // The object remembers the fonts it found and the files it examined, so each round starts
        // with a new one. Building the catalogue is thus timed too, but equally with and without
        // the identity, and drops out of the difference.
        CFolderCheckCtrl ctrl(resources, manifest);
        (void)ctrl.BuildTargetList();
        for (auto& target : ctrl.m_targetFonts) {
            if (!withIdentity) target->oldReleaseIdentity.reset();
        }
        // The temporary tree stands in for the machine's drives, and the two empty lists below
        // leave no known font places, so installed fonts cannot affect the time or the count.
        ctrl.SetDriveProvider(std::make_unique<CListedDriveProvider>(
            std::vector<DriveRoot>{{tree.Path("C/"), kDriveFixed}}));
        ctrl.SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(
            std::vector<std::string>{}, std::vector<std::string>{}));
        (void)ctrl.Search(NeverStop, nullptr);
        *found = ctrl.m_foundFonts.size();
    };
    size_t withFound = 0, withoutFound = 0;
    const double with = BestSeconds([&] { search(true, &withFound); });
    const double without = BestSeconds([&] { search(false, &withoutFound); });
    // Seconds times 1e6 are microseconds, and 8 is the four copies plus the four look-alikes: 900
    // us with and 820 us without give +80.0 us, or 10.0 us a file.
    std::printf(
        "search of 4 demo copies and 4 look-alikes: %.1f us with the identity (%zu "
        "found), %.1f us without (%zu found): +%.1f us, %.1f us a file\n",
        with * 1e6, withFound, without * 1e6, withoutFound, (with - without) * 1e6,
        (with - without) * 1e6 / 8);
}

// Needs old.otf and customer.otf in the folder and returns without printing when either cannot be
// read or the old release yields no identity. The look-alike is written beside them for the timing
// and removed at the end.
void TimeRealFont(const std::string& folder) {
    std::vector<uint8_t> old;
    if (!ReadWholeFile(folder + "/old.otf", &old)) return;
    const std::optional<ReleaseIdentity> identity = ComputeReleaseIdentity(old);
    const std::string customer = folder + "/customer.otf";
    std::vector<uint8_t> copy;
    if (!identity || !ReadWholeFile(customer, &copy)) return;
    // The look-alike: the customer's copy with an empty 'DSIG' table.
    const std::string lookAlike = folder + "/look-alike.otf";
    // The eight bytes are a bare 'DSIG' header: version 1, no signatures, flags 0.
    const std::vector<uint8_t> resaved = WithTableAdded(copy, "DSIG", {0, 0, 0, 1, 0, 0, 0, 0});
    std::FILE* file = std::fopen(lookAlike.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(resaved.data(), 1, resaved.size(), file);
    // Closing flushes the buffered bytes, so the look-alike is complete on disk before identify
    // opens it by path.
    std::fclose(file);

    // The first call runs against a blank target just to read the copy's name and revision; its
    // answer is ignored. Filled with these findings, the target describes the customer's copy
    // itself.
    TargetFontInfo target;
    COpenTypeManager probe;
    CandidateFindings findings;
    (void)probe.IsRevisionCandidate(customer, target, &findings);
    target.fontFullName = findings.fontName.value_or("");
    target.baseRevision = findings.fontRevision.value_or(0);
    const auto identify = [&](const std::string& path, bool withIdentity) {
        // Works on a copy, so the shared target stays without an identity and the two settings
        // differ in that field alone.
        TargetFontInfo asked = target;
        if (withIdentity) asked.oldReleaseIdentity = identity;
        bool candidate = false;
        const double seconds = BestSeconds([&] {
            // A new manager for each round keeps state from an earlier round out of the timing.
            COpenTypeManager manager;
            candidate = manager.IsRevisionCandidate(path, asked);
        });
        return std::pair{seconds, candidate};
    };
    for (const auto& [what, path] :
         {std::pair{"customer's copy", customer}, std::pair{"look-alike", lookAlike}}) {
        const auto [with, candidateWith] = identify(path, true);
        const auto [without, candidateWithout] = identify(path, false);
        std::printf("%s, %s (%zu bytes): %.2f ms with the identity (%s), %.2f ms without (%s)\n",
                    folder.c_str(), what, copy.size(), with * 1e3,
                    candidateWith ? "candidate" : "no candidate", without * 1e3,
                    candidateWithout ? "candidate" : "no candidate");
    }
    std::filesystem::remove(lookAlike);
}

}  // namespace

int main() {
    TimeDemoSearch();
    const std::filesystem::path real = std::filesystem::path(TOVREL_SOURCE_DIR) / "bench" / "out";
    std::error_code error;
    // If bench/out does not exist, the error code makes this an empty range and the demo figures
    // stand alone.
    for (const auto& entry : std::filesystem::directory_iterator(real, error)) {
        if (entry.is_directory()) TimeRealFont(entry.path().string());
    }
    return 0;
}
