/*
 * Checks that table diffs are correct and small. Old and new tables are built as byte vectors from
 * seeded generators, and DiffAndCheck diffs a pair, tests the block's form and rebuilds the new
 * table from it. The fixed cases compare the block's encoded size or literal count with numbers
 * worked out by hand, while the random rounds also send the block through the patch writer, the
 * patch reader and ApplyDifference. No test keeps state for another, and a failing round can be
 * repeated from its seed alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"
#include "support/FontImageBuilder.h"
#include "tests/tools/BlockChecks.h"
#include "tools/patchmaker/difference/PatchWriter.h"
#include "tools/patchmaker/difference/TableDiffer.h"

namespace tovrel {

namespace {

using Bytes = std::vector<uint8_t>;

// The sequence of mt19937 is fixed by the C++ standard, so a size and seed give the same bytes on
// each platform. The cast keeps the low 8 bits of a draw.
Bytes RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

Bytes Concat(std::initializer_list<std::span<const uint8_t>> parts) {
    Bytes out;
    for (auto part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Returns a view, not a copy, so the vector must outlive it. offset + length must not pass the
// vector's size, as subspan leaves that undefined.
std::span<const uint8_t> Slice(const Bytes& bytes, size_t offset, size_t length) {
    return std::span<const uint8_t>(bytes).subspan(offset, length);
}

// Rebuilds the new table the way a revision does: the block goes into a one-table patch that
// the patch reader loads, and ApplyDifference applies it to a font holding the old table.
Bytes RebuildThroughPatchReader(const CDifferenceBlock& block, const Bytes& oldTable,
                                const Bytes& newTable) {
    const Bytes image = CFontImageBuilder().AddTable("CFF ", oldTable).Build();
    // The directory has one record, so the place where a second would begin is the first byte
    // behind it, and the new table goes there.
    const uint32_t newOffset = static_cast<uint32_t>(DirectoryRecordOffset(1));
    PatchHeader header;
    header.newFileLength =
        static_cast<uint32_t>(PaddedSize(newOffset + static_cast<uint32_t>(newTable.size())));
    const PatchRecord record{{'C', 'F', 'F', ' '},
                             0,
                             0,
                             static_cast<uint32_t>(newTable.size()),
                             newOffset,
                             &block,
                             newTable};
    Bytes patch;
    EXPECT_TRUE(WritePatch(header, {record}, &patch));
    CMakeSabunData data;
    CTagObject table;
    // The order matters: records.at(0) exists only once the patch is loaded, and the table needs
    // its directory entry before the difference is applied. The first step that fails ends the
    // chain.
    if (!data.LoadPatchBytes(patch) ||
        !table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(0), image) ||
        !ApplyDifference(table, *data.records.at(0))) {
        ADD_FAILURE() << "the patch does not load or apply";
        return {};
    }
    // Only the first newLength bytes are the table; whatever the buffer holds beyond them must not
    // enter the comparison.
    return Bytes(table.newData.begin(), table.newData.begin() + table.newLength);
}

CDifferenceBlock DiffAndCheck(const Bytes& oldTable, const Bytes& newTable,
                              const std::vector<ByteRange>& frozen = {}) {
    CDifferenceBlock block = DiffTable(oldTable, frozen, newTable);
    ExpectWellFormed(block, oldTable.size(), newTable.size(), frozen);
    EXPECT_EQ(RebuildTable(block, oldTable, newTable), newTable);
    return block;
}

// Edits of a random (so unrepetitive) table whose best block is known exactly.
TEST(TableDifferTest, FindsTheSmallestBlockForTypicalEdits) {
    const Bytes base = RandomBytes(4096, 1);
    const Bytes other = RandomBytes(100, 2);
    Bytes substituted = base;
    // Flipping all the bits changes the byte whatever its random value was, where a fixed
    // replacement might happen to equal it.
    substituted[2000] ^= 0xFF;
    Bytes twoNearby = base;
    twoNearby[3000] ^= 1;
    twoNearby[3003] ^= 1;
    // expectedSize counts 8 bytes for the block, 12 for each copy, and 8 plus the literal bytes
    // for each insert. The insertion is two copies around 100 new bytes: 8 + 24 + 108 = 140. For
    // the two nearby changes one insert of 4 bytes gives 44, while copying the equal bytes between
    // them would take a third copy and a second insert: 8 + 36 + 16 + 2 = 62.
    struct Case {
        const char* name;
        Bytes oldTable;
        Bytes newTable;
        uint64_t expectedSize;
    } cases[] = {
        {"identical", base, base, 8 + 12},
        {"insertion", base, Concat({Slice(base, 0, 1000), other, Slice(base, 1000, 3096)}),
         8 + 2 * 12 + 8 + 100},
        {"deletion", base, Concat({Slice(base, 0, 1000), Slice(base, 1500, 2596)}), 8 + 2 * 12},
        {"halves swapped", base, Concat({Slice(base, 2048, 2048), Slice(base, 0, 2048)}),
         8 + 2 * 12},
        {"one byte changed", base, substituted, 8 + 2 * 12 + 8 + 1},
        // The two equal bytes between the changes are cheaper as literals than as a copy.
        {"two changes three bytes apart", base, twoNearby, 8 + 2 * 12 + 8 + 4},
        {"all new", base, other, 8 + 8 + 100},
        {"empty new table", base, {}, 8},
        {"empty old table", {}, other, 8 + 8 + 100},
        {"short tail kept as literals", base, Concat({base, Slice(base, 10, 4)}), 8 + 12 + 8 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiffAndCheck(c.oldTable, c.newTable).EncodedSize(), c.expectedSize);
    }
}

TEST(TableDifferTest, NeverCopiesFrozenBytes) {
    const Bytes base = RandomBytes(4096, 3);
    // The new table holds the frozen bytes unchanged: they must come as literals.
    CDifferenceBlock block = DiffAndCheck(base, base, {{1000, 10}, {4094, 10}});
    // The second range names 10 bytes from 4094, but the table ends at 4096, so only 2 of them
    // exist.
    EXPECT_EQ(block.LiteralBytes(), 10u + 2u);

    // Frozen bytes repeated elsewhere in the old table may be copied from there.
    Bytes repeated = base;
    // Repeats bytes 1000 to 1063 at 3000, which gives the frozen bytes 1000 to 1009 an unfrozen
    // twin at 3000 to 3009.
    std::copy_n(base.begin() + 1000, 64, repeated.begin() + 3000);
    DiffAndCheck(repeated, Concat({Slice(base, 900, 200)}), {{1000, 10}});
}

struct Editor {
    std::mt19937 random;
    Bytes table;

    // A bound of 0 gives 0, as a modulo by zero is undefined.
    size_t Pick(size_t bound) { return bound == 0 ? 0 : random() % bound; }

    // The pool must hold at least 300 bytes, the largest length drawn, because an insertion takes
    // its first length bytes.
    void ApplyRandomEdit(const Bytes& pool) {
        size_t at = Pick(table.size() + 1);
        size_t length = 1 + Pick(std::min<size_t>(300, table.size() + 1));
        switch (Pick(5)) {
            case 0:  // insert fresh bytes
                table.insert(table.begin() + at, pool.begin(), pool.begin() + length);
                break;
            case 1:  // delete
                table.erase(table.begin() + at,
                            table.begin() + std::min(table.size(), at + length));
                break;
            case 2:  // overwrite a few bytes
                // Overwrites 1 to 7 bytes, fewer at the table's end: a length of 300 gives 300 % 7
                // = 6, so 7 bytes.
                for (size_t i = at; i < std::min(table.size(), at + 1 + length % 7); ++i) {
                    table[i] = static_cast<uint8_t>(random());
                }
                break;
            case 3: {  // duplicate a run of the table elsewhere
                size_t from = Pick(table.size());
                length = std::min(length, table.size() - from);
                // The run is copied out first, because inserting a vector's own range into itself
                // is undefined. For an empty table the length becomes 0 and nothing is inserted.
                Bytes run(table.begin() + from, table.begin() + from + length);
                table.insert(table.begin() + Pick(table.size() + 1), run.begin(), run.end());
                break;
            }
            default:  // a repetitive run, like a table of equal widths
                // Each byte goes in at the same place and pushes the earlier ones back, so the run
                // ends up reversed: a length of 8 reads 0 0 0 3 0 0 0 3.
                for (size_t i = 0; i < length; ++i) {
                    table.insert(table.begin() + at, static_cast<uint8_t>(i % 4 == 0 ? 3 : 0));
                }
        }
    }
};

TEST(TableDifferTest, RandomEditsRoundTripThroughThePatchReader) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Editor editor{std::mt19937(seed), RandomBytes(200 + seed * 97, seed)};
        const Bytes pool = RandomBytes(400, seed + 1000);
        // Edits made before the old table is taken can give it repeats and regular runs, which
        // purely random bytes would lack.
        for (int i = 0; i < 3; ++i) editor.ApplyRandomEdit(pool);
        const Bytes oldTable = editor.table;
        for (uint32_t edits = 1 + seed % 12; edits > 0; --edits) editor.ApplyRandomEdit(pool);
        std::vector<ByteRange> frozen;
        if (seed % 3 == 0 && !oldTable.empty()) {
            // The modulo keeps the start inside the table, and needs the check for an empty one.
            // Seed 3 gives a length of 4.
            frozen.push_back({static_cast<uint32_t>(seed * 7 % oldTable.size()), 1 + seed % 40});
        }
        CDifferenceBlock block = DiffAndCheck(oldTable, editor.table, frozen);
        EXPECT_EQ(RebuildThroughPatchReader(block, oldTable, editor.table), editor.table);
        // Never worse than carrying the whole table as literals.
        EXPECT_LE(block.EncodedSize(), 8 + 8 + editor.table.size());
    }
}

}  // namespace

}  // namespace tovrel
