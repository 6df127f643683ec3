#pragma once
// The ids of what the dialogs show: templates (IDD_), strings (IDS_), controls (IDC_) and the
// icon (IDI_); the package's resources are in package/PackageFormat.h. Names that <windows.h>
// defines (IDOK, IDI_APPLICATION, IDC_ARROW, ...) are not used here.

namespace tovrel {

// Dialog templates (resources/DialogTemplates.cpp).
inline constexpr int IDD_ABOUTBOX = 100;           // version information
inline constexpr int IDD_TOVREL_DIALOG = 102;      // main dialog: the fonts found
inline constexpr int IDD_START_DIALOG = 129;       // introduction
inline constexpr int IDD_PROGRESS_DIALOG = 130;    // revision progress
inline constexpr int IDD_END_DIALOG = 131;         // end of a failed or stopped revision
inline constexpr int IDD_MESSAGE_DIALOG = 132;     // yes/no question
inline constexpr int IDD_OK_DIALOG = 133;          // message with one button
inline constexpr int IDD_NORMAL_END_DIALOG = 134;  // end of a successful revision: restart?
inline constexpr int IDD_WAIT_DIALOG = 170;        // search in progress

// Icon.
inline constexpr int IDI_TOVREL = 128;  // the program's icon (resources/icon/)

// Strings (resources/StringTable.cpp).
inline constexpr int IDS_ABOUTBOX = 101;               // system menu entry of the About dialog
inline constexpr int IDS_CONFIRM_STOP_REVISION = 102;  // yes/no: stop the revision?
inline constexpr int IDS_REVISION_DONE = 105;          // every font revised: restart?
inline constexpr int IDS_REVISION_STOPPED = 106;       // revision stopped
inline constexpr int IDS_NO_FONT_FOUND = 107;          // the search found nothing
inline constexpr int IDS_NO_FONT_TO_REVISE = 108;      // "実行" with an empty list
inline constexpr int IDS_SETUP_ERROR = 109;            // the system version query failed
inline constexpr int IDS_UNSUPPORTED_SYSTEM = 110;     // operating system not accepted
inline constexpr int IDS_NOT_ADMINISTRATOR = 111;      // user without administrator rights
inline constexpr int IDS_NO_TARGET_FONT = 112;         // the package names no usable font
inline constexpr int IDS_PATCH_UNREADABLE = 113;       // %s: the patch could not be loaded
inline constexpr int IDS_FONT_UNREADABLE = 114;        // %s: the installed font is unusable
inline constexpr int IDS_NEW_FONT_NOT_WRITTEN = 115;   // %s: the revised font was not written
inline constexpr int IDS_CONFIRM_STOP_SEARCH = 116;    // yes/no: stop the search?
inline constexpr int IDS_PACKAGE_UNREADABLE = 119;     // manifest counts do not agree
// What the revision and the search report (resources/ReportTexts.h), and the list's heading.
inline constexpr int IDS_REVISION_HEADLINE = 120;  // %s: the font's full path
inline constexpr int IDS_STEP_OPENING = 121;       // %s: the file name without folder and extension
inline constexpr int IDS_STEP_READING = 122;       // %s: the file name, as above
inline constexpr int IDS_STEP_TABLES_READ = 123;   // no %s
inline constexpr int IDS_STEP_WRITING_SERIAL = 124;  // %s: the file name, as above
inline constexpr int IDS_STEP_CHECK_SUMS = 125;      // %s: the file name, as above
inline constexpr int IDS_STEP_CREATING = 126;        // %s: the file name, as above
inline constexpr int IDS_STEP_COPYING = 127;         // no %s
inline constexpr int IDS_DRIVE_SEARCHED = 128;       // %s: a drive root
inline constexpr int IDS_FOLDER_SEARCHING = 129;     // %s: a folder's full path
inline constexpr int IDS_FONT_LIST_HEADING = 130;    // main dialog: the list's column

// Controls. IDC_NONE marks a control that no code addresses (labels, the About icon).
inline constexpr int IDC_NONE = -1;
inline constexpr int IDC_FONT_LIST = 1005;         // main dialog: list of the fonts found
inline constexpr int IDC_STOP_REVISION = 1006;     // progress dialog: 中止
inline constexpr int IDC_OVERALL_PROGRESS = 1007;  // progress dialog: bar of the whole run
inline constexpr int IDC_CURRENT_PROGRESS = 1008;  // progress dialog: bar of the current font
inline constexpr int IDC_OVERALL_PERCENT = 1009;   // progress dialog: "37%" of the whole run
inline constexpr int IDC_CURRENT_PERCENT = 1010;   // progress dialog: "37%" of the current font
inline constexpr int IDC_STEP_TEXT = 1011;         // progress dialog: the step under way
inline constexpr int IDC_HEADLINE = 1012;          // progress dialog: the font being revised
inline constexpr int IDC_END_MESSAGE = 1013;       // end and restart dialogs: the message
inline constexpr int IDC_MESSAGE_TEXT = 1017;      // yes/no and OK dialogs: the message
inline constexpr int IDC_FONT_TITLES = 1023;       // introduction: the fonts the package revises
inline constexpr int IDC_STOP_SEARCH = 1076;       // wait dialog: 中止
inline constexpr int IDC_SEARCH_STATUS = 1077;     // wait dialog: what the search is doing

}  // namespace tovrel
