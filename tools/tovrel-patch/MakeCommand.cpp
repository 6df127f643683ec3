// tovrel-patch make OLD.otf NEW.otf -o OUT.pa [--no-sum]

#include <iostream>

#include "engine/OpenTypeManager.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/RevisedFontDigest.h"
#include "package/RevisedFontSum.h"
#include "platform/Files.h"
#include "tools/patchmaker/difference/PatchMaker.h"
#include "tools/patchmaker/packagefolder/OutputFile.h"
#include "tools/tovrel-patch/CommandLine.h"
#include "tools/tovrel-patch/Subcommand.h"
#include "tools/tovrel-patch/TrialRevision.h"

namespace tovrel {

// Makes a patch from two font releases and, unless told not to, a digest file beside it. Both
// releases are read into memory, MakePatch turns them into a patch, and the patch is written
// before the digest is looked at. The digest file comes last, after a trial revision of the old
// release with that same patch and digest has ended as proved. Once the patch is written, the
// other ways to succeed remove a digest file found at that path, so none stays beside a patch it
// was not made for.
extern const SubcommandHelp kMakeCommandHelp = {
    "make", "OLD.otf NEW.otf -o OUT.pa [--no-sum]",
    "make the patch that revises every installed copy of release OLD.otf into release NEW.otf, "
    "and beside it OUT.pa.sum, the digest of NEW.otf that proves each revision"};

namespace {

constexpr const char* kOptions =
    "options:\n"
    "  -o OUT.pa   the patch file to write, replaced when it exists; nothing is written when\n"
    "              the releases are refused. It may also be given as a third operand.\n"
    "  --no-sum    write no OUT.pa.sum (and remove one left by an earlier run): revisions\n"
    "              with the patch are then not proved. Without it, OUT.pa.sum is written once\n"
    "              the program's own revision of a copy of OLD.otf has proved to give NEW.otf\n"
    "              (all but the per-copy bytes: nameID 13 strings and their checksums).\n";

// Compares file identities instead of the path texts, so a different spelling of a path does not
// by itself make a different file.
bool SameFile(const std::string& a, const std::string& b) {
    auto first = GetFileIdentity(a);
    // Without the test of `first`, two paths that both yield no identity could compare equal and
    // be taken for one file.
    return first && first == GetFileIdentity(b);
}

// Removes OUT.pa.sum left by an earlier run, which would not fit the new patch.
int RemoveStaleSum(const std::string& sumPath) {
    // No identity is taken as no file to remove, which counts as success.
    if (!GetFileIdentity(sumPath)) return kExitSuccess;
    if (!RemoveFile(sumPath))
        return ReportFailure(sumPath, "is left from an earlier run and cannot be removed");
    std::cout << sumPath << ": removed (left from an earlier run)\n";
    return kExitSuccess;
}

// Writes OUT.pa.sum, the digest of the new release, once the engine, revising a copy of the old
// release with the patch and that digest, has proved the revised font to be the new release.
int WriteRevisedFontSum(const MadePatch& patch, const std::string& oldPath,
                        std::span<const uint8_t> oldImage, const std::string& newPath,
                        std::span<const uint8_t> newImage, const std::string& sumPath) {
    const std::optional<RevisedFontDigest> digest = ComputeRevisedFontDigest(newImage);
    if (!digest)
        return ReportFailure(newPath,
                             "has no digest: its table directory, 'head' or 'name' does not read");
    const std::optional<ReleaseIdentity> identity = ComputeReleaseIdentity(oldImage);
    if (!identity) return ReportFailure(oldPath, kNoReleaseIdentity);
    const std::vector<uint8_t> sum = EncodeRevisedFontSum(*digest, identity);
    TrialRevision trial;
    std::string reason;
    // Run takes the patch and the digest by value, so `sum` is still whole afterwards and the
    // bytes tried are the bytes written below. An answer of 0 means the trial could not be held,
    // which is a failure, unlike a trial that ended without proof.
    if (!CTrialRevision::Run(patch.bytes, sum, oldPath, &trial, &reason)) {
        return ReportFailure(sumPath, "not written: " + reason);
    }
    // The patch is already written and is kept, so a missing proof is only a warning: the command
    // then exits with 0, or with 1 when an old digest file cannot be removed.
    if (trial.proof != RevisionProof::Proved) {
        ReportWarning(sumPath + ": not written: the program's revision of a copy of " + oldPath +
                      " (result " + std::to_string(trial.result) + ") is not " + newPath +
                      " outside the per-copy bytes; revisions with the patch are not proved");
        return RemoveStaleSum(sumPath);
    }
    if (!WriteOutputFile(sumPath, sum, &reason)) return ReportFailure(sumPath, reason);
    std::cout << sumPath << ": " << DescribeRevisedFontDigest(*digest) << " of the revised font ("
              << digest->length << " bytes), proved on a copy of " << oldPath << '\n';
    return kExitSuccess;
}

}  // namespace

// Settles the command line, then the paths, then reads and makes the patch, so a refusal up to and
// including MakePatch comes before the first write.
int RunMakeCommand(const std::vector<std::string>& arguments) {
    CCommandLine line(arguments, {"--no-sum"}, {"-o"});
    if (!line.Error().empty()) return ReportUsageError(kMakeCommandHelp, line.Error());
    if (line.HasFlag("--help")) return PrintCommandHelp(kMakeCommandHelp, kOptions);
    const std::vector<std::string>& operands = line.Operands();
    std::optional<std::string> output = line.Value("-o");
    // The output is to be named once: `OLD NEW -o OUT` has two operands and `OLD NEW OUT` has
    // three. Three operands together with -o would name two outputs.
    if (operands.size() < 2 || operands.size() > 3 || (operands.size() == 3 && output)) {
        return ReportUsageError(kMakeCommandHelp, "expected the old and the new release");
    }
    if (operands.size() == 3) output = operands[2];
    if (!output) return ReportUsageError(kMakeCommandHelp, "missing -o OUT.pa");
    const std::string& oldPath = operands[0];
    const std::string& newPath = operands[1];
    const std::string sumPath = RevisedFontSumPath(*output);
    // The digest path is tested as well, since that file is written or removed later; either act
    // on a release would destroy an input.
    for (const std::string& written : {*output, sumPath}) {
        if (SameFile(written, oldPath) || SameFile(written, newPath)) {
            return ReportFailure(written, "is one of the releases; choose another output");
        }
    }

    std::vector<uint8_t> oldImage, newImage;
    // Pointers pair each path with the vector it fills, so one loop body reads both releases and
    // names the one that failed.
    for (const auto& [path, image] : {std::pair{&oldPath, &oldImage}, {&newPath, &newImage}}) {
        if (const std::string failure = ReadInputFile(*path, kLargestFontFile, image);
            !failure.empty()) {
            return ReportFailure(*path, failure);
        }
    }
    MadePatch patch;
    MakerMessage refusal;
    if (!MakePatch(oldImage, newImage, &patch, &refusal)) {
        return ReportFailure(refusal.release == ReleaseRole::Old ? oldPath : newPath, refusal.text);
    }
    for (const MakerMessage& warning : patch.warnings) {
        ReportWarning((warning.release == ReleaseRole::Old ? oldPath : newPath) + ": " +
                      warning.text);
    }
    std::string reason;
    if (!WriteOutputFile(*output, patch.bytes, &reason)) {
        return ReportFailure(*output, reason);
    }
    std::cout << *output << ": " << patch.bytes.size() << " bytes, " << patch.changedTables
              << " of " << patch.tableCount << " tables changed\n";
    if (line.HasFlag("--no-sum")) return RemoveStaleSum(sumPath);
    // The patch is on disk by now: a failure from here on exits with 1 but leaves it there.
    return WriteRevisedFontSum(patch, oldPath, oldImage, newPath, newImage, sumPath);
}

}  // namespace tovrel
