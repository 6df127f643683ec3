// The dialog templates and the string table as data: every control inside its dialog, ids
// unique, the controls the code addresses where it expects them, the texts no code fills
// present, every string the code asks for present, and the string table's texts byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

namespace tovrel {

namespace {

// Both checks compare whole lists, so a template that is added, removed, doubled or moved fails
// here.
TEST(DialogTemplatesTest, EveryTemplateOfTheProgramExistsInIdOrder) {
    std::vector<int> ids;
    for (const DialogTemplate& t : AllDialogTemplates()) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<int>{IDD_ABOUTBOX, IDD_TOVREL_DIALOG, IDD_START_DIALOG,
                                     IDD_PROGRESS_DIALOG, IDD_END_DIALOG, IDD_MESSAGE_DIALOG,
                                     IDD_OK_DIALOG, IDD_NORMAL_END_DIALOG, IDD_WAIT_DIALOG}));
    // The same ids as plain numbers. Renumbering a constant changes both sides of the check above,
    // and this one still notices.
    EXPECT_EQ(ids, (std::vector<int>{100, 102, 129, 130, 131, 132, 133, 134, 170}));
    // 101 falls in the gap between 100 and 102, so the lookup has to answer null and not a
    // neighbouring template.
    EXPECT_EQ(FindDialogTemplate(101), nullptr);
}

TEST(DialogTemplatesTest, ControlsLieInsideTheirDialogAndIdsAreUnique) {
    for (const DialogTemplate& t : AllDialogTemplates()) {
        SCOPED_TRACE(t.id);
        std::set<int> ids;
        for (const ControlTemplate& c : t.controls) {
            SCOPED_TRACE(c.id);
            EXPECT_GE(c.rect.x, 0);
            EXPECT_GE(c.rect.y, 0);
            EXPECT_GT(c.rect.width, 0);
            EXPECT_GT(c.rect.height, 0);
            // A control may touch the edge: x 10 with width 90 still fits a dialog 100 wide, x 11
            // does not.
            EXPECT_LE(c.rect.x + c.rect.width, t.width);
            EXPECT_LE(c.rect.y + c.rect.height, t.height);
            // IDC_NONE may stand on several controls of one dialog, so it is left out of the
            // uniqueness check.
            if (c.id != IDC_NONE) {
                EXPECT_TRUE(ids.insert(c.id).second) << "id used twice";
            }
            if (c.kind == ControlKind::kIcon) {
                EXPECT_EQ(c.iconId, IDI_TOVREL);
            }
        }
        // A dialog may do without a default button, but two would leave open which one is meant.
        int defaults = 0;
        for (const ControlTemplate& c : t.controls) defaults += HasStyle(c, kControlDefaultButton);
        EXPECT_LE(defaults, 1);
        // The system menu and the close box go together: a dialog has both or neither.
        EXPECT_EQ(t.Has(kDialogSystemMenu), t.Has(kDialogCloseBox));
    }
}

// Every IDS_ name of resources/ResourceIds.h with its number.
std::map<std::string, int> StringIdNames() {
    // A header that cannot be opened leaves the text empty and so the map too, which the caller's
    // count check reports.
    std::ifstream header(std::string(TOVREL_SOURCE_DIR) + "/resources/ResourceIds.h");
    std::stringstream text;
    text << header.rdbuf();
    // The regex iterators below keep pointers into this string and to the pattern, so both must be
    // named objects that outlive the loop.
    const std::string source = text.str();
    std::map<std::string, int> names;
    // Matches just this spelling, with single spaces and a decimal number. An id declared as 0x65
    // would be passed over, and the count in the test below would then be short.
    const std::regex declaration(R"(constexpr int (IDS_\w+) = (\d+);)");
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
        names[(*it)[1]] = std::stoi((*it)[2]);
    }
    return names;
}

// Checks in both directions: every declared id has a text, and the table has as many texts as
// there are ids. After that the sources are searched for names that the header does not declare.
TEST(StringTableTest, EveryStringIdNamedOrUsedByTheCodeHasItsText) {
    const std::map<std::string, int> names = StringIdNames();
    // Guards the pattern in StringIdNames as well as the header: with an empty map the loop below
    // would pass without checking anything. Adding or removing a string id means changing this
    // number.
    ASSERT_EQ(names.size(), 26u);
    for (const auto& [name, id] : names) {
        EXPECT_TRUE(FindStringResource(id).has_value()) << name;
    }
    // With the loop above this shows that no text is left over without a name, provided no two
    // names share a number.
    EXPECT_EQ(AllStringResources().size(), names.size());
    // 103 is an unused number between used ones and must give no text.
    EXPECT_FALSE(FindStringResource(103).has_value());

    // Every IDS_ name the program's code uses is one of them.
    const std::regex use(R"(\bIDS_\w+)");
    // The search is purely textual, so a name in a comment or a string literal counts as a use
    // too.
    for (const char* folder : {"ui", "system"}) {
        const std::filesystem::path root = std::filesystem::path(TOVREL_SOURCE_DIR) / folder;
        // A folder that is absent is passed over, because the recursive iterator would throw on
        // it.
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), use), end; it != end; ++it) {
                // The file goes into the message because one test covers whole folder trees, and
                // the name alone would not show where it is used.
                EXPECT_TRUE(names.contains(it->str())) << it->str() << " in " << entry.path();
            }
        }
    }
}

// Fixes the wording of fifteen strings, including the \r\n line ends and the %s where a file name
// goes. A change to one of these texts has to be made here as well; the other strings are only
// required to exist.
TEST(StringTableTest, TextsAsTheUserReadsThem) {
    // "\u3000" is the ideographic space, "\u201d" the closing quotation mark.
    const std::map<int, std::string> expected = {
        {101, "LUMECA Tovrel2017のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
        {102,
         "フォントの改訂を中止します。\r\n\r\n中止する場合は、\u201dはい\u201dボタン、\r\n"
         "中止しない場合は、\u201dいいえ\u201dボタンを押してください。"},
        {105,
         "改訂が正常に終了しました。\r\n\r\n"
         "改訂したフォントを有効にする為に、システムを再起動します。\r\n"
         "再起動する場合は、\u201d再起動\u201dを押してください。"},
        {106, "フォントの改訂を中止しました。"},
        {107, "該当するフォントがありませんでした。\r\n\r\n改訂プログラムを終了します。"},
        {108, "改訂対象となるフォントが存在しません。\r\n改訂を開始できません。"},
        {109,
         "セットアップの初期化でエラーが発生しました。\r\n"
         "マシンを再起動後、今一度、改訂プログラムを実行して下さい。\r\n"
         "改善されない場合は、弊社サポートまで、ご連絡ください。"},
        {110, "このOSはサポートしていません。\r\n動作環境をご確認下さい。"},
        {111,
         "現在、ログオンしているユーザの権限では、改訂できません。\r\n"
         "Administrator権限のあるユーザで、ログオンしなおしてください。"},
        {112, "改訂元のフォントが存在しません。\r\n改訂を中止します。"},
        {113, "改訂ファイル(%s)の読み込みに失敗しました。"},
        {114, "改訂元ファイル(%s)の読み込みに失敗しました。"},
        {115, "新しいフォントファイル(%s)の作成に失敗しました。"},
        {116,
         "改訂対象フォントの検索を中止します。\r\n\r\n"
         "中止する場合は、\u201dはい\u201dボタン、\r\n"
         "中止しない場合は、\u201dいいえ\u201dボタンを押してください。"},
        {119, "改訂プログラムの差分ファイルの読み込みに失敗しました。"},
    };
    for (const auto& [id, text] : expected) {
        // A missing string compares as "(missing)", so it fails with its id and the loop goes on
        // to the remaining texts.
        EXPECT_EQ(FindStringResource(id).value_or("(missing)"), text) << id;
    }
}

// The controls the program's code addresses in each dialog, with the kind it drives them as:
// the buttons that end a dialog (1 ends it with OK, 2 with Cancel) and every IDC_ control.
struct AddressedControls {
    int templateId;
    std::map<int, ControlKind> controls;
};

// The maps are compared whole, so a control that is missing, extra or of another kind fails. A new
// control with an id needs an entry here.
TEST(DialogTemplatesTest, EachDialogHasTheControlsItsCodeAddressesAndNoOthers) {
    using enum ControlKind;
    constexpr int kOk = 1;
    constexpr int kCancel = 2;
    const AddressedControls expected[] = {
        {IDD_ABOUTBOX, {{kOk, kPushButton}}},
        {IDD_TOVREL_DIALOG,
         {{kOk, kPushButton}, {kCancel, kPushButton}, {IDC_FONT_LIST, kListView}}},
        {IDD_START_DIALOG,
         {{kOk, kPushButton}, {kCancel, kPushButton}, {IDC_FONT_TITLES, kStaticText}}},
        {IDD_PROGRESS_DIALOG,
         {{IDC_HEADLINE, kEdit},
          {IDC_OVERALL_PROGRESS, kProgressBar},
          {IDC_OVERALL_PERCENT, kEdit},
          {IDC_STEP_TEXT, kEdit},
          {IDC_CURRENT_PROGRESS, kProgressBar},
          {IDC_CURRENT_PERCENT, kEdit},
          {IDC_STOP_REVISION, kPushButton}}},
        {IDD_END_DIALOG, {{kOk, kPushButton}, {IDC_END_MESSAGE, kStaticText}}},
        {IDD_MESSAGE_DIALOG,
         {{kOk, kPushButton}, {kCancel, kPushButton}, {IDC_MESSAGE_TEXT, kEdit}}},
        {IDD_OK_DIALOG, {{kOk, kPushButton}, {IDC_MESSAGE_TEXT, kEdit}}},
        {IDD_NORMAL_END_DIALOG,
         {{kOk, kPushButton}, {kCancel, kPushButton}, {IDC_END_MESSAGE, kStaticText}}},
        {IDD_WAIT_DIALOG, {{IDC_SEARCH_STATUS, kEdit}, {IDC_STOP_SEARCH, kPushButton}}},
    };
    // Without this a new template that has no row in the table would go unchecked, since the loop
    // below walks the rows and not the templates.
    ASSERT_EQ(std::size(expected), AllDialogTemplates().size());
    for (const AddressedControls& e : expected) {
        SCOPED_TRACE(e.templateId);
        const DialogTemplate* t = FindDialogTemplate(e.templateId);
        // Has to stop the test, since the pointer is dereferenced next.
        ASSERT_NE(t, nullptr);
        std::map<int, ControlKind> addressed;
        for (const ControlTemplate& c : t->controls) {
            // Controls without an id are left out. If two shared an id, the later would replace
            // the earlier here; the uniqueness test above catches that.
            if (c.id != IDC_NONE) addressed[c.id] = c.kind;
        }
        EXPECT_EQ(addressed, e.controls);
    }
}

// What the user reads without the code's help: each dialog's caption and font, each button's
// caption, and each label that no code fills.
TEST(DialogTemplatesTest, DialogsButtonsAndFixedLabelsHaveTheirTexts) {
    for (const DialogTemplate& t : AllDialogTemplates()) {
        SCOPED_TRACE(t.id);
        EXPECT_TRUE(t.Has(kDialogCaption));
        EXPECT_FALSE(t.caption.empty());
        EXPECT_FALSE(t.fontName.empty());
        EXPECT_GT(t.fontPointSize, 0);
        for (const ControlTemplate& c : t.controls) {
            SCOPED_TRACE(c.id);
            // A static text with an id of its own, such as IDC_END_MESSAGE, may be empty in the
            // template, and so may edit fields.
            const bool fixedLabel = c.kind == ControlKind::kStaticText && c.id == IDC_NONE;
            if (c.kind == ControlKind::kPushButton || fixedLabel) {
                EXPECT_FALSE(c.text.empty());
            }
        }
    }
}

}  // namespace

}  // namespace tovrel
