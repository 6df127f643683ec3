/*
 * Builds one table of manifests, each paired with what the decoder, the build and the program are
 * expected to make of it. Small functions compose the manifest text and the full refusal messages,
 * so a row gives just the entry number and the offending value. MakeCases fills the rows by
 * position, in the field order of ManifestCase, and ManifestCases() hands out a single static
 * copy.
 */
#include "support/ManifestCases.h"

namespace tovrel {

namespace {

// Plain ASCII counts as UTF-8, so the rows about entries expect this encoding too.
constexpr char kUtf8[] = "UTF-8";
constexpr char kNeither[] = "is neither UTF-8 nor Shift-JIS (code page 932)";
// The build gives this one message whether MAXNUM is missing, empty, zero, negative, not a number
// or in another section. The program's column still holds the number it reads: -2 for "-2", 0 for
// "two".
constexpr char kNoCount[] = "manifest.ini: needs [UPDATE_FONT] MAXNUM=<number of fonts>";

// A manifest of one entry whose introduction is `title`, in whatever encoding `title` has.
std::string TitledManifest(const std::string& title) {
    // The title is joined as raw bytes. The text around it is ASCII that UTF-8 and Shift-JIS store
    // alike, so the title alone decides the encoding of the whole manifest.
    return "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "A.pa", "2001") +
           "[UPDATE_STARTDLG_STRING]\r\nMAIN_TEXTTITLE=" + title + "\r\n";
}

// The [UPDATE_FONT] section with `count` as MAXNUM and `entries` after it.
std::string Fonts(const std::string& count, const std::string& entries) {
    // `count` is text so that a row can pass an empty or non-numeric value. It need not match the
    // number of entries: "3" goes with five entries in one row and with a single entry in another.
    return "[UPDATE_FONT]\r\nMAXNUM=" + count + "\r\n" + entries;
}

// A kanji whose Shift-JIS holds 0x5C, an ideographic space, a middle dot, a halfwidth kana.
const std::string kUtf8Title = "表示\u3000・ｱ";
// The same characters as kUtf8Title: 95 5C and 8E A6 are the kanji, 81 40 the space, 81 45 the
// middle dot and the single byte B1 the kana. The second bytes 5C, 40 and 45 are ASCII codes as
// well, so reading byte by byte would misread them. Change both titles together, since the
// Shift-JIS row expects this one to decode to the other.
const std::string kShiftJisTitle = "\x95\x5C\x8E\xA6\x81\x40\x81\x45\xB1";

// The message begins with the patch file instead of manifest.ini, because the fault lies with that
// file: NotFound("A", 1) starts with "A: does not exist".
std::string NotFound(const std::string& file, int entry) {
    return file + ": does not exist or cannot be read (the patch file of entry " +
           std::to_string(entry) + ")";
}

// Serves for a missing key, an empty value and a value with a folder in it; the first two both end
// in "got ''".
std::string NoPatchFile(int entry, const std::string& got) {
    const std::string n = std::to_string(entry);
    return "manifest.ini: entry " + n + ": FONT_PAFILE" + n +
           " must be the name of a patch file in the package folder (got '" + got + "')";
}

// `got` is the file name as written, extension included, although the fault concerns the stem: the
// row without a stem passes ".pa".
std::string StemRefused(int entry, const std::string& got) {
    const std::string n = std::to_string(entry);
    return "manifest.ini: entry " + n + ": FONT_PAFILE" + n +
           " names a patch file whose stem, the installed font's file name, is empty or longer "
           "than the program reads (251 bytes; got '" +
           got + "')";
}

// `got` is the text of the value, not a number, so "id", "70000" and a missing value, passed as
// "", all fit.
std::string NoResourceId(int entry, const std::string& got) {
    const std::string n = std::to_string(entry);
    return "manifest.ini: entry " + n + ": FONT_RESNUM" + n +
           " must be a resource id from 1 to 65535 (got '" + got + "')";
}

// A row for a manifest that cannot be decoded. The fault fills two columns, bare for the decoder
// and after "manifest.ini: " for the build, so it is copied at its first use and must not be moved
// there. The row with a NUL byte passes a std::string of explicit length, since a plain literal
// would end at the NUL.
ManifestCase Refused(const char* name, std::string written, std::string fault) {
    return {name, std::move(written), "", fault, "", "manifest.ini: " + fault, {}, 0, {}};
}

// The build refuses a manifest as a whole, so a row with a package fault lists no embedded
// patches. The program instead keeps the entries before the first one it cannot take: when entry 3
// of 4 lacks its id, MAXNUM is still 4 and the names are A.otf and B.otf, although entry 4 is
// complete.
std::vector<ManifestCase> MakeCases() {
    const std::string twoEntries = Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2002");
    // Entries 4 and 5 are complete as well, so in the row with MAXNUM 3 it is the count alone that
    // ends the list.
    const std::string fiveEntries =
        twoEntries + Entry(3, "C.pa", "2003") + Entry(4, "D.pa", "2004") + Entry(5, "E.pa", "2005");
    // The longest stem that fits: 251 characters, 4 for ".otf" and 1 for the terminating zero make
    // 256. The row that is refused adds one more 's'.
    const std::string stem251(251, 's');
    // Neighbouring columns are strings, so two swapped values still compile and silently change
    // what a row expects.
    return {
        // The encodings: each decodes to the same UTF-8, or is refused with its line.
        {"UTF-8", TitledManifest(kUtf8Title), kUtf8, "", "", "", {{2001, "A.pa"}}, 1, {"A.otf"}},
        {"UTF-8 with byte-order mark",
         "\xEF\xBB\xBF" + TitledManifest(kUtf8Title),
         "UTF-8 with byte-order mark",
         "",
         TitledManifest(kUtf8Title),
         "",
         {{2001, "A.pa"}},
         1,
         {"A.otf"}},
        {"Shift-JIS",
         TitledManifest(kShiftJisTitle),
         "Shift-JIS (code page 932)",
         "",
         TitledManifest(kUtf8Title),
         "",
         {{2001, "A.pa"}},
         1,
         {"A.otf"}},
        // 0x85 0x40 is no Shift-JIS character; 0x82 0xA0 is Shift-JIS but no UTF-8.
        Refused("Shift-JIS reads further", "[A]\r\nB=\x82\xA0\r\nC=\x85\x40\r\n",
                std::string("line 3: ") + kNeither),
        Refused("UTF-8 reads further", "A=\u3042\r\nB\r\nC\r\nD=\x80\r\n",
                std::string("line 4: ") + kNeither),
        Refused("cut inside a character", "A=\xE8\xA1\r\n\r\nB=\x82",
                std::string("line 3: ") + kNeither),
        Refused("byte-order mark, then Shift-JIS", "\xEF\xBB\xBF[A]\nB=\x95\x5C\n",
                "line 2: is not UTF-8, yet the file begins with the UTF-8 byte-order mark"),
        Refused("NUL byte", std::string("[A]\nB=1\n\0\n", 11), "line 3: holds a NUL byte"),

        // The entries of [UPDATE_FONT].
        {"two complete entries",
         Fonts("2", twoEntries),
         kUtf8,
         "",
         "",
         "",
         {{2001, "A.pa"}, {2002, "B.pa"}},
         2,
         {"A.otf", "B.otf"}},
        {"names in any case, LF line ends, blanks around the equals sign",
         "[update_font]\nMaxNum=1\nFont_PaFile1 = B.pa\nfont_resnum1=2002\n",
         kUtf8,
         "",
         "",
         "",
         {{2002, "B.pa"}},
         1,
         {"B.otf"}},
        {"other sections play no part",
         Fonts("2", twoEntries) + "[X]\r\nMAXNUM=3\r\nFONT_PAFILE3=C.pa\r\n",
         kUtf8,
         "",
         "",
         "",
         {{2001, "A.pa"}, {2002, "B.pa"}},
         2,
         {"A.otf", "B.otf"}},
        {"MAXNUM 3 of five entries",
         Fonts("3", fiveEntries),
         kUtf8,
         "",
         "",
         "",
         {{2001, "A.pa"}, {2002, "B.pa"}, {2003, "C.pa"}},
         3,
         {"A.otf", "B.otf", "C.otf"}},
        {"MAXNUM missing", "[UPDATE_FONT]\r\n" + twoEntries, kUtf8, "", "", kNoCount, {}, 0, {}},
        {"MAXNUM empty", Fonts("", twoEntries), kUtf8, "", "", kNoCount, {}, 0, {}},
        {"MAXNUM 0", Fonts("0", twoEntries), kUtf8, "", "", kNoCount, {}, 0, {}},
        {"MAXNUM not a number", Fonts("two", twoEntries), kUtf8, "", "", kNoCount, {}, 0, {}},
        {"MAXNUM negative", Fonts("-2", twoEntries), kUtf8, "", "", kNoCount, {}, -2, {}},
        {"MAXNUM in another section",
         "[OTHER]\r\nMAXNUM=2\r\n[UPDATE_FONT]\r\n" + twoEntries,
         kUtf8,
         "",
         "",
         kNoCount,
         {},
         0,
         {}},
        {"more entries announced than present",
         Fonts("3", Entry(1, "A.pa", "2001")),
         kUtf8,
         "",
         "",
         NoPatchFile(2, ""),
         {},
         3,
         {"A.otf"}},
        {"FONT_RESNUM3 missing",
         Fonts("4", twoEntries + "FONT_PAFILE3=C.pa\r\n" + Entry(4, "D.pa", "2004")),
         kUtf8,
         "",
         "",
         NoResourceId(3, ""),
         {},
         4,
         {"A.otf", "B.otf"}},
        {"empty FONT_PAFILE",
         Fonts("2", Entry(1, "", "2001") + Entry(2, "B.pa", "2002")),
         kUtf8,
         "",
         "",
         NoPatchFile(1, ""),
         {},
         2,
         {}},
        // The program takes the name after the last folder separator.
        {"patch outside the package folder",
         Fonts("1", Entry(1, "../A.pa", "2001")),
         kUtf8,
         "",
         "",
         NoPatchFile(1, "../A.pa"),
         {},
         1,
         {"A.otf"}},
        {"patch file missing, and named without an extension",
         Fonts("1", Entry(1, "A", "2001")),
         kUtf8,
         "",
         "",
         NotFound("A", 1),
         {},
         1,
         {"A.otf"}},
        {"only the last dot starts the extension",
         Fonts("1", Entry(1, "Example.Sans.pa", "2001")),
         kUtf8,
         "",
         "",
         NotFound("Example.Sans.pa", 1),
         {},
         1,
         {"Example.Sans.otf"}},
        {"FONT_PAFILE without a stem",
         Fonts("2", Entry(1, "A.pa", "2001") + Entry(2, ".pa", "2002")),
         kUtf8,
         "",
         "",
         StemRefused(2, ".pa"),
         {},
         2,
         {"A.otf"}},
        // The installed name must fit a 256-byte buffer with ".otf".
        {"longest stem that fits",
         Fonts("1", Entry(1, stem251, "2001")),
         kUtf8,
         "",
         "",
         NotFound(stem251, 1),
         {},
         1,
         {stem251 + ".otf"}},
        {"stem too long for the name buffer",
         Fonts("1", Entry(1, stem251 + "s.pa", "2001")),
         kUtf8,
         "",
         "",
         StemRefused(1, stem251 + "s.pa"),
         {},
         1,
         {}},
        {"FONT_RESNUM 0",
         Fonts("2", Entry(1, "A.pa", "0") + Entry(2, "B.pa", "2002")),
         kUtf8,
         "",
         "",
         NoResourceId(1, "0"),
         {},
         2,
         {}},
        {"FONT_RESNUM not a number",
         Fonts("2", Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "id")),
         kUtf8,
         "",
         "",
         NoResourceId(2, "id"),
         {},
         2,
         {"A.otf"}},
        // The program looks the patch up by the low 16 bits, 4464, which no patch has.
        {"resource id out of range",
         Fonts("1", Entry(1, "A.pa", "70000")),
         kUtf8,
         "",
         "",
         NoResourceId(1, "70000"),
         {},
         1,
         {}},
        {"resource id used twice",
         Fonts("2", Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2001")),
         kUtf8,
         "",
         "",
         "manifest.ini: entry 2: resource id 2001 is used twice",
         {},
         2,
         {"A.otf", "B.otf"}},
        // The build embeds the files it is given; the program stops at a patch it does not
        // carry, or carries empty.
        {"patch resource missing",
         Fonts("2", Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2999")),
         kUtf8,
         "",
         "",
         "",
         {{2001, "A.pa"}, {2999, "B.pa"}},
         2,
         {"A.otf"}},
        {"patch resource empty",
         Fonts("2", Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2006")),
         kUtf8,
         "",
         "",
         "",
         {{2001, "A.pa"}, {2006, "B.pa"}},
         2,
         {"A.otf"}},
    };
}

}  // namespace

const std::vector<ManifestCase>& ManifestCases() {
    // Built on the first call and kept until the program ends, so references to the rows stay
    // valid. That call must come after kUtf8Title and kShiftJisTitle are constructed, since the
    // rows copy from them.
    static const std::vector<ManifestCase> cases = MakeCases();
    return cases;
}

}  // namespace tovrel
