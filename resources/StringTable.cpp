// The program's string table: every text the user reads, but the dialog templates' own.

#include "resources/StringTable.h"

#include <algorithm>

#include "resources/ResourceIds.h"

namespace tovrel {

namespace {

// Rows stay in ascending id order, as AllStringResources promises. The ids have gaps, such as 103
// and 104, so a row's position says nothing about its id. A %s must survive any rewording, because
// the caller's name or path goes there; no text holds more than one. In the menu entry, & marks
// the access key A.
constexpr StringResource kStrings[] = {
    {IDS_ABOUTBOX, "LUMECA Tovrel2017のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
    {IDS_CONFIRM_STOP_REVISION,
     "フォントの改訂を中止します。\r\n\r\n中止する場合は、”はい”ボタン、\r\n"
     "中止しない場合は、”いいえ”ボタンを押してください。"},
    {IDS_REVISION_DONE,
     "改訂が正常に終了しました。\r\n\r\n改訂したフォントを有効にする為に、システムを再起動します。"
     "\r\n再起動する場合は、”再起動”を押してください。"},
    {IDS_REVISION_STOPPED, "フォントの改訂を中止しました。"},
    {IDS_NO_FONT_FOUND, "該当するフォントがありませんでした。\r\n\r\n改訂プログラムを終了します。"},
    {IDS_NO_FONT_TO_REVISE, "改訂対象となるフォントが存在しません。\r\n改訂を開始できません。"},
    {IDS_SETUP_ERROR,
     "セットアップの初期化でエラーが発生しました。\r\n"
     "マシンを再起動後、今一度、改訂プログラムを実行して下さい。\r\n"
     "改善されない場合は、弊社サポートまで、ご連絡ください。"},
    {IDS_UNSUPPORTED_SYSTEM, "このOSはサポートしていません。\r\n動作環境をご確認下さい。"},
    {IDS_NOT_ADMINISTRATOR,
     "現在、ログオンしているユーザの権限では、改訂できません。\r\n"
     "Administrator権限のあるユーザで、ログオンしなおしてください。"},
    {IDS_NO_TARGET_FONT, "改訂元のフォントが存在しません。\r\n改訂を中止します。"},
    {IDS_PATCH_UNREADABLE, "改訂ファイル(%s)の読み込みに失敗しました。"},
    {IDS_FONT_UNREADABLE, "改訂元ファイル(%s)の読み込みに失敗しました。"},
    {IDS_NEW_FONT_NOT_WRITTEN, "新しいフォントファイル(%s)の作成に失敗しました。"},
    {IDS_CONFIRM_STOP_SEARCH,
     "改訂対象フォントの検索を中止します。\r\n\r\n中止する場合は、”はい”ボタン、\r\n"
     "中止しない場合は、”いいえ”ボタンを押してください。"},
    {IDS_PACKAGE_UNREADABLE, "改訂プログラムの差分ファイルの読み込みに失敗しました。"},
    {IDS_REVISION_HEADLINE, "%sの改訂をしています。"},
    {IDS_STEP_OPENING, "%sのファイルをオープンしています。"},
    {IDS_STEP_READING, "%sのファイルを読み込んでいます。"},
    {IDS_STEP_TABLES_READ, "タグデータを読み込みました。"},
    {IDS_STEP_WRITING_SERIAL, "%sのファイルにシリアルナンバーを書き込んでいます。"},
    {IDS_STEP_CHECK_SUMS, "%sのファイルにチェックサムを再計算しています。"},
    {IDS_STEP_CREATING, "%sのファイルを作成しています。"},
    {IDS_STEP_COPYING, "テンポラリフォルダからファイルをコピーしています。"},
    {IDS_DRIVE_SEARCHED, "%sドライブを検索しました。"},
    {IDS_FOLDER_SEARCHING, "%sを検索しています。"},
    {IDS_FONT_LIST_HEADING, "フォント名"},
};

}  // namespace

// Scans the table from the start, so the first row would win if an id stood there twice. For
// example, 107 gives the text for an empty search, while 103 gives nothing.
std::optional<std::string_view> FindStringResource(int id) {
    const auto found = std::find_if(std::begin(kStrings), std::end(kStrings),
                                    [id](const StringResource& s) { return s.id == id; });
    // Nothing, rather than an empty text, lets the caller tell a missing id from a blank string.
    if (found == std::end(kStrings)) return std::nullopt;
    // The view points at a string literal and stays valid for the whole run.
    return found->text;
}

std::span<const StringResource> AllStringResources() {
    return kStrings;
}

}  // namespace tovrel
