// The dialog templates and the string table as data: every control inside its dialog, ids
// unique, every string the code asks for present, and the texts the user reads, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

namespace tovrel {

namespace {

TEST(DialogTemplatesTest, EveryTemplateOfTheProgramExistsInIdOrder) {
    std::vector<int> ids;
    for (const DialogTemplate& t : AllDialogTemplates()) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<int>{IDD_ABOUTBOX, IDD_TOVREL_DIALOG, IDD_START_DIALOG,
                                     IDD_PROGRESS_DIALOG, IDD_END_DIALOG, IDD_MESSAGE_DIALOG,
                                     IDD_OK_DIALOG, IDD_NORMAL_END_DIALOG, IDD_WAIT_DIALOG}));
    EXPECT_EQ(ids, (std::vector<int>{100, 102, 129, 130, 131, 132, 133, 134, 170}));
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
            EXPECT_LE(c.rect.x + c.rect.width, t.width);
            EXPECT_LE(c.rect.y + c.rect.height, t.height);
            if (c.id != IDC_NONE) {
                EXPECT_TRUE(ids.insert(c.id).second) << "id used twice";
            }
            if (c.kind == ControlKind::kIcon) {
                EXPECT_EQ(c.iconId, IDI_TOVREL);
            }
        }
        int defaults = 0;
        for (const ControlTemplate& c : t.controls) defaults += HasStyle(c, kControlDefaultButton);
        EXPECT_LE(defaults, 1);
        EXPECT_EQ(t.Has(kDialogSystemMenu), t.Has(kDialogCloseBox));
    }
}

// Every IDS_ name of resources/ResourceIds.h with its number.
std::map<std::string, int> StringIdNames() {
    std::ifstream header(std::string(TOVREL_SOURCE_DIR) + "/resources/ResourceIds.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    std::map<std::string, int> names;
    const std::regex declaration(R"(constexpr int (IDS_\w+) = (\d+);)");
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
        names[(*it)[1]] = std::stoi((*it)[2]);
    }
    return names;
}

TEST(StringTableTest, EveryStringIdNamedOrUsedByTheCodeHasItsText) {
    const std::map<std::string, int> names = StringIdNames();
    ASSERT_EQ(names.size(), 26u);
    for (const auto& [name, id] : names) {
        EXPECT_TRUE(FindStringResource(id).has_value()) << name;
    }
    EXPECT_EQ(AllStringResources().size(), names.size());
    EXPECT_FALSE(FindStringResource(103).has_value());

    // Every IDS_ name the program's code uses is one of them.
    const std::regex use(R"(\bIDS_\w+)");
    for (const char* folder : {"ui", "system"}) {
        const std::filesystem::path root = std::filesystem::path(TOVREL_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), use), end; it != end; ++it) {
                EXPECT_TRUE(names.contains(it->str())) << it->str() << " in " << entry.path();
            }
        }
    }
}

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
        EXPECT_EQ(FindStringResource(id).value_or("(missing)"), text) << id;
    }
}

struct ControlText {
    int templateId;
    size_t index;  // in template order
    int id;
    ControlKind kind;
    DialogRect rect;
    std::string text;
};

TEST(DialogTemplatesTest, ControlsAsTheUserSeesThem) {
    using enum ControlKind;
    const std::string stop = "中\u3000止";
    const ControlText expected[] = {
        {100, 0, IDC_NONE, kIcon, {11, 17, 20, 20}, ""},
        {100, 1, IDC_NONE, kStaticText, {40, 10, 145, 8}, "tovrel2017 Version 1.0"},
        {100, 2, IDC_NONE, kStaticText, {40, 25, 119, 8}, "\u00a9 Lumeca. All rights reserved."},
        {100, 3, 1, kPushButton, {175, 35, 50, 14}, "OK"},
        {102, 0, 1, kPushButton, {210, 265, 115, 20}, "実行"},
        {102, 1, 2, kPushButton, {130, 265, 65, 20}, "中止"},
        {102,
         2,
         IDC_NONE,
         kStaticText,
         {20, 10, 405, 45},
         "検索した結果、下記のフォントが改訂の対象となります。\n\n\n"
         "改訂を実行する場合は、\u201d実行\u201dを押してください。"},
        {102, 3, 1005, kListView, {21, 70, 415, 190}, ""},
        {129, 0, 1, kPushButton, {180, 160, 60, 20}, "次へ"},
        {129, 1, 2, kPushButton, {70, 160, 65, 20}, stop},
        {129,
         2,
         IDC_NONE,
         kStaticText,
         {10, 5, 290, 10},
         "ルメカの既存OpenTypeフォントに対する改訂プログラムです。"},
        {129,
         3,
         1023,
         kStaticText,
         {10, 25, 300, 65},
         "ルメカフォント製品をご利用のお客様は、下記21フォントが改訂対象です。\n\n"},
        {129,
         4,
         IDC_NONE,
         kStaticText,
         {10, 100, 280, 45},
         "フォントの改訂を実行する前に、改訂に該当するフォントを検索します。\n\n"
         "ご利用のコンピュータ内のフォントを検索する場合は\u201d次へ\u201dを押してください。\n\n"
         "※この検索では、まだ改訂の実行ではありません。"},
        {130, 0, 1012, kEdit, {63, 26, 305, 21}, ""},
        {130, 1, IDC_NONE, kStaticText, {17, 61, 40, 8}, "全体の進捗"},
        {130, 2, 1007, kProgressBar, {67, 57, 301, 14}, ""},
        {130, 3, 1009, kEdit, {373, 56, 35, 14}, ""},
        {130, 4, 1011, kEdit, {67, 81, 300, 25}, ""},
        {130, 5, IDC_NONE, kStaticText, {17, 117, 40, 8}, "現在の進捗"},
        {130, 6, 1008, kProgressBar, {67, 112, 300, 14}, ""},
        {130, 7, 1010, kEdit, {373, 112, 40, 14}, ""},
        {130, 8, 1006, kPushButton, {173, 131, 76, 14}, stop},
        {131, 0, 1, kPushButton, {225, 68, 55, 14}, "はい"},
        {131, 1, 1013, kStaticText, {15, 15, 250, 40}, "スタティック"},
        {132, 0, 1, kPushButton, {142, 69, 50, 14}, "はい"},
        {132, 1, 2, kPushButton, {65, 69, 50, 14}, "いいえ"},
        {132, 2, 1017, kEdit, {7, 7, 252, 48}, ""},
        {133, 0, 1, kPushButton, {201, 69, 50, 14}, "はい"},
        {133, 1, 1017, kEdit, {7, 7, 244, 51}, ""},
        {134, 0, 1, kPushButton, {150, 65, 60, 14}, "再起動"},
        {134, 1, 2, kPushButton, {75, 65, 50, 14}, "キャンセル"},
        {134, 2, 1013, kStaticText, {10, 10, 263, 45}, "スタティック"},
        {170,
         0,
         IDC_NONE,
         kStaticText,
         {14, 6, 190, 27},
         "しばらくお待ちください。\n\n対象となるフォントを検索中です。"},
        {170, 1, 1077, kEdit, {14, 45, 200, 30}, ""},
        {170, 2, 1076, kPushButton, {108, 104, 50, 14}, stop},
    };
    std::map<int, size_t> counts;
    for (const ControlText& e : expected) {
        SCOPED_TRACE(std::to_string(e.templateId) + "#" + std::to_string(e.index));
        ++counts[e.templateId];
        const DialogTemplate* t = FindDialogTemplate(e.templateId);
        ASSERT_NE(t, nullptr);
        ASSERT_LT(e.index, t->controls.size());
        const ControlTemplate& c = t->controls[e.index];
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(std::tie(c.rect.x, c.rect.y, c.rect.width, c.rect.height),
                  std::tie(e.rect.x, e.rect.y, e.rect.width, e.rect.height));
        EXPECT_EQ(c.text, e.text);
    }
    for (const DialogTemplate& t : AllDialogTemplates()) {
        EXPECT_EQ(t.controls.size(), counts[t.id]) << t.id;
    }
}

TEST(DialogTemplatesTest, DialogsAsTheUserSeesThem) {
    struct Dialog {
        int id;
        std::string caption;
        std::string font;
        int points, width, height;
        uint32_t style;
    };
    const std::string main = "LUMECAフォント 改訂プログラム";
    const std::string gothic = "\uff2d\uff33 \uff30ゴシック";
    const std::string confirm = "確\u3000認";
    const uint32_t framed = kDialogCaption | kDialogModalFrame;
    const uint32_t closable = framed | kDialogSystemMenu | kDialogCloseBox;
    const Dialog expected[] = {
        {100, "LUMECAフォント Tovrelのﾊﾞｰｼﾞｮﾝ情報", gothic, 9, 235, 55, framed},
        {102, main, gothic, 9, 443, 301,
         closable | kDialogVisible | kDialogForeground | kDialogTaskBar | kDialogTopmost},
        {129, main, gothic, 9, 323, 187, framed},
        {130, "フォントを改訂中", "MS Shell Dlg", 8, 427, 166, framed | kDialogCentered},
        {131, confirm, "MS Shell Dlg", 8, 287, 90, framed},
        {132, confirm, "MS Shell Dlg", 8, 266, 90, closable},
        {133, confirm, "MS Shell Dlg", 8, 258, 90, closable},
        {134, confirm, "MS Shell Dlg", 8, 282, 90, closable},
        {170, "検索中", gothic, 9, 275, 126, framed | kDialogCentered},
    };
    for (const Dialog& e : expected) {
        SCOPED_TRACE(e.id);
        const DialogTemplate* t = FindDialogTemplate(e.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->caption, e.caption);
        EXPECT_EQ(t->fontName, e.font);
        EXPECT_EQ(t->fontPointSize, e.points);
        EXPECT_EQ(t->width, e.width);
        EXPECT_EQ(t->height, e.height);
        EXPECT_EQ(t->style, e.style);
    }
}

}  // namespace

}  // namespace tovrel
