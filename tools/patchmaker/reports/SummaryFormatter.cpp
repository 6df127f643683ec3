/*
 * Turns a filled-in PatchSummary into a report for people or one JSON object for scripts; nothing
 * is read from the patch here and no state is kept between calls. Both public functions go through
 * the summary in the same stages: what is known of every file, then the header fields, then the
 * fields of a patch that loads, and last the digest file. The flags headerRead and loads and the
 * optional layoutEnd decide how far a report goes, because fields of a stage not reached hold only
 * their defaults. The helpers above them each format one value, table or digest, so that both
 * reports show the same revision and date text.
 */
#include "tools/patchmaker/reports/SummaryFormatter.h"

#include <chrono>
#include <cstdio>

#include "fontmodel/ByteOrder.h"
#include "package/RevisedFontSum.h"
#include "tools/patchmaker/reports/JsonText.h"

namespace tovrel {

namespace {

// Seconds from 1904-01-01, the epoch of 'head' dates, to 1970-01-01.
constexpr int64_t kSecondsFrom1904To1970 = 2082844800;

// A 16.16 fixed-point revision as a decimal with three places: 0x00010042 -> "1.001".
std::string RevisionText(uint32_t revision) {
    // Three places do not tell all revisions apart: 0x00010041 (1.00099) and 0x00010042 (1.00101)
    // both give "1.001". Both reports therefore also give the exact number beside this text.
    double value = static_cast<double>(revision) / 65536.0;
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}

// Upper-case hexadecimal, padded with zeros to at least `digits`: Hex(0x10042, 8) gives
// "00010042". A longer number is not cut, and the 16 digits of the largest value fit the buffer.
std::string Hex(uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof(text), "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// The stamp as a number, its first byte being the highest as in font files: 00 00 00 00 7C 25 B0
// 80 gives 2082844800, which is 1970-01-01.
uint64_t StampValue(const std::array<uint8_t, 8>& stamp) {
    uint64_t value = 0;
    ReverseBytes(&value, stamp.data(), sizeof(value));
    return value;
}

// Seconds from 1904-01-01 to 10000-01-01: stamps from here on, and those that read as negative
// numbers, name no date of the years 1904 to 9999.
constexpr uint64_t kFirstStampAfter9999 =
    static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::sys_days{std::chrono::year{10000} / 1 / 1} -
                              std::chrono::sys_days{std::chrono::year{1904} / 1 / 1})
                              .count());

// The stamp as "YYYY-MM-DD" (plus " hh:mm:ss" off midnight) when it falls in the years 1904 to
// 9999, else its 16 hexadecimal digits.
std::string DateText(const std::array<uint8_t, 8>& stamp) {
    const uint64_t stampSeconds = StampValue(stamp);
    // The comparison is unsigned, so a stamp with its top bit set, negative as a signed number, is
    // also caught here. Past this line the value is small enough for the signed conversion and the
    // subtraction below.
    if (stampSeconds >= kFirstStampAfter9999) return Hex(stampSeconds, 16);
    using namespace std::chrono;
    const sys_seconds moment{seconds{static_cast<int64_t>(stampSeconds) - kSecondsFrom1904To1970}};
    // floor goes down to the day's start even before 1970, which keeps the time of day from being
    // negative. The stamp 2082844799 is one second before 1970 and gives 1969-12-31 23:59:59;
    // rounding toward zero would give 1970-01-01 and minus one second.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{moment - day};
    char text[40];
    int length =
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    // `length` is 10 here, as the year has four digits, so the time is written over the date's
    // closing zero byte. Both parts together take 19 characters.
    if (time.to_duration().count() != 0) {
        std::snprintf(text + length, sizeof(text) - static_cast<size_t>(length), " %02d:%02d:%02d",
                      static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()));
    }
    return text;
}

// One row of the table list. The column widths must stay in step with the heading line in
// PatchSummaryText; an unchanged table has the word "unchanged" in place of the diff columns.
std::string TableLine(const TableSummary& table) {
    char line[160];
    if (table.diffOffset == 0) {
        std::snprintf(line, sizeof(line), "  %-4s %5u %5u %10u %10u  unchanged\n",
                      table.tag.c_str(), table.dirIndex, table.orderIndex, table.newOffset,
                      table.newLength);
    } else {
        std::snprintf(line, sizeof(line), "  %-4s %5u %5u %10u %10u  %10u %8zu %8zu %10llu\n",
                      table.tag.c_str(), table.dirIndex, table.orderIndex, table.newOffset,
                      table.newLength, table.diffOffset, table.copyChunks, table.insertChunks,
                      static_cast<unsigned long long>(table.literalBytes));
    }
    return line;
}

// The tag is bytes from the patch, so it goes through JsonByteString; the rest are plain numbers.
// "changed" follows the same rule as TableLine: a diffOffset other than 0.
std::string JsonTable(const TableSummary& table) {
    return "{\"tag\": " + JsonByteString(table.tag) +
           ", \"dirIndex\": " + std::to_string(table.dirIndex) +
           ", \"orderIndex\": " + std::to_string(table.orderIndex) +
           ", \"diffOffset\": " + std::to_string(table.diffOffset) +
           ", \"newLength\": " + std::to_string(table.newLength) +
           ", \"newOffset\": " + std::to_string(table.newOffset) +
           ", \"changed\": " + (table.diffOffset != 0 ? "true" : "false") +
           ", \"copyChunks\": " + std::to_string(table.copyChunks) +
           ", \"insertChunks\": " + std::to_string(table.insertChunks) +
           ", \"literalBytes\": " + std::to_string(table.literalBytes) + "}";
}

// What the digest file tells of the revised font, or why it tells nothing.
std::string SumText(const PatchSummary& summary) {
    const PatchSumFile& sum = summary.sum;
    if (!sum.present) return "none: revisions with this patch are not proved";
    if (!sum.digest) return sum.path + ": " + sum.problem;
    std::string text = sum.path + ": " + DescribeRevisedFontDigest(*sum.digest) + ", " +
                       std::to_string(sum.digest->length) + " bytes";
    // Compared only for a patch that loads, since newFileLength is otherwise 0 or a length already
    // found wrong. Different lengths show that the digest belongs elsewhere; equal lengths alone
    // do not prove that it belongs to this patch.
    if (summary.loads && sum.digest->length != summary.newFileLength) {
        text +=
            "; not this patch's: its new file length is " + std::to_string(summary.newFileLength);
    }
    return text;
}

// Sees only the digest file, so a length that does not match the patch is not reported here; a
// script can compare this "length" with "newFileLength". "reads" tells which of the two sets of
// fields follows.
std::string SumJson(const PatchSumFile& sum) {
    if (!sum.present) return "null";
    std::string json = "{\"path\": " + JsonTextString(sum.path) +
                       ", \"reads\": " + (sum.digest ? "true" : "false");
    if (!sum.digest) return json + ", \"problem\": " + JsonTextString(sum.problem) + "}";
    return json + ", \"algorithm\": " + JsonTextString(kDigest128Name) +
           ", \"length\": " + std::to_string(sum.digest->length) +
           ", \"digest\": " + JsonTextString(RevisedFontDigestHex(*sum.digest)) + "}";
}

}  // namespace

std::string PatchSummaryText(const PatchSummary& summary) {
    std::string text = "size:            " + std::to_string(summary.patchSize) + " bytes\n";
    if (!summary.headerRead) return text + "not a patch: it does not begin with \"QZTP\"\n";
    text += "font name:       " + summary.fontName + "\n";
    text += "base revision:   " + RevisionText(summary.baseRevision) + " (0x" +
            Hex(summary.baseRevision, 8) + ")\n";
    // Must come before the test of `loads`: such a patch does not load either, and would otherwise
    // get the general refusal without its two lengths. For example, a last table ending at 1501
    // gives a layoutEnd of 1504, and a patch that declares 1501 is reported here with both
    // numbers.
    if (summary.layoutEnd) {
        return text + "loads:           no: its newFileLength is " +
               std::to_string(summary.newFileLength) + " but its last table ends at " +
               std::to_string(*summary.layoutEnd) +
               " (rounded up to 4); the revision stops with code 7\ndigest file:     " +
               SumText(summary) + "\n";
    }
    if (!summary.loads) {
        return text + "loads:           no: " + summary.refusal +
               "\ndigest file:     " + SumText(summary) + "\n";
    }
    text += "new file length: " + std::to_string(summary.newFileLength) + "\n";
    const std::string stampHex = Hex(StampValue(summary.dateStamp), 16);
    const std::string date = DateText(summary.dateStamp);
    // DateText falls back to these same 16 digits when the stamp names no date, and a real date
    // contains hyphens, so equality is a sure sign of the fallback.
    text += "date stamp:      " +
            (date == stampHex ? stampHex + " (no date of the years 1904 to 9999)"
                              : date + " (" + stampHex + ")") +
            "\n";
    text += "loads:           yes: it passes every check of the patch reader\n";
    text += "tables:          " + std::to_string(summary.tableCount) + "\n";
    text += "  tag    dir order     offset     length  diffOffset   copies  inserts   literals\n";
    for (const TableSummary& table : summary.tables) text += TableLine(table);
    if (summary.nameCopiedUpTo) {
        text +=
            "name layout:     depends on the copy's: 'name' copies the installed table's bytes "
            "up to byte " +
            std::to_string(*summary.nameCopiedUpTo) +
            ", which a copy's own nameID 13 strings move when they lie before it; make the "
            "patch again with tovrel-patch make, which carries 'name' whole\n";
    }
    return text + "digest file:     " + SumText(summary) + "\n";
}

// The object always opens with "size" and closes with "sum". Each optional part in between brings
// its own leading comma, so parts can be left out without breaking the JSON.
std::string PatchSummaryJson(const PatchSummary& summary) {
    std::string json = "{\"size\": " + std::to_string(summary.patchSize) +
                       ", \"headerRead\": " + (summary.headerRead ? "true" : "false") +
                       ", \"loads\": " + (summary.loads ? "true" : "false");
    if (summary.headerRead && !summary.loads) {
        json += ", \"refusal\": " + JsonByteString(summary.refusal);
    }
    // The declared length has a key of its own here, so that "newFileLength" appears only for a
    // patch that loads.
    if (summary.layoutEnd) {
        json += ", \"declaredFileLength\": " + std::to_string(summary.newFileLength) +
                ", \"layoutEnd\": " + std::to_string(*summary.layoutEnd);
    }
    // The font name is raw bytes of the header and needs escaping. The revision text is quoted
    // directly, as it holds only digits and a point.
    if (summary.headerRead) {
        json += ", \"fontName\": " + JsonByteString(summary.fontName) +
                ", \"baseRevision\": " + std::to_string(summary.baseRevision) +
                ", \"baseRevisionText\": \"" + RevisionText(summary.baseRevision) + "\"";
    }
    if (summary.loads) {
        json += ", \"newFileLength\": " + std::to_string(summary.newFileLength) +
                ", \"tableCount\": " + std::to_string(summary.tableCount) + ", \"dateStamp\": \"" +
                Hex(StampValue(summary.dateStamp), 16) + "\"" + ", \"date\": \"" +
                DateText(summary.dateStamp) + "\", \"tables\": [";
        // The separator goes before each table but the first, so an empty list gives "[]".
        for (size_t i = 0; i < summary.tables.size(); ++i) {
            json += (i == 0 ? "" : ", ") + JsonTable(summary.tables[i]);
        }
        json += "]";
        if (summary.nameCopiedUpTo) {
            json += ", \"nameCopiedUpTo\": " + std::to_string(*summary.nameCopiedUpTo);
        }
    }
    return json + ", \"sum\": " + SumJson(summary.sum) + "}\n";
}

}  // namespace tovrel
