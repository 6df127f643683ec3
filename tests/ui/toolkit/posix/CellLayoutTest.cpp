/*
 * Checks how dialog templates, laid out in dialog units, are placed on a grid of terminal cells.
 * One test walks all templates and compares every pair of controls before and after conversion:
 * what was apart stays apart, and what was left of or above stays so. The other pins exact sizes
 * for a small dialog and for the largest allowed area. Two overloads of Overlap apply the same
 * rule to cells and to dialog units.
 */
#include <gtest/gtest.h>

#include "resources/DialogTemplates.h"
#include "ui/toolkit/terminal/CellLayout.h"

namespace tovrel {
namespace {

// Edges that only touch do not count: columns 0 to 4 and a neighbour starting at column 5 give 5 <
// 5, which is false.
bool Overlap(const CellRect& a, const CellRect& b) {
    return a.column < b.column + b.width && b.column < a.column + a.width &&
           a.row < b.row + b.height && b.row < a.row + a.height;
}

bool Overlap(const DialogRect& a, const DialogRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(CellLayoutTest, EveryDialogFitsAnEightyByTwentyFourTerminalAndKeepsItsLayout) {
    for (const DialogTemplate& dialog : AllDialogTemplates()) {
        SCOPED_TRACE(dialog.id);
        const CCellLayout layout(dialog);
        // Two columns and two rows are kept outside the client area, so it can be 78 by 22 at
        // most.
        EXPECT_LE(layout.ClientColumns() + 2, 80);
        EXPECT_LE(layout.ClientRows() + 2, 24);
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            const CellRect& cells = layout.Control(i);
            EXPECT_GE(cells.column, 0);
            EXPECT_GE(cells.row, 0);
            EXPECT_GE(cells.width, 1);
            EXPECT_GE(cells.height, 1);
            EXPECT_LE(cells.column + cells.width, layout.ClientColumns()) << i;
            EXPECT_LE(cells.row + cells.height, layout.ClientRows()) << i;
            // Looking only at earlier controls visits each pair once.
            for (size_t k = 0; k < i; ++k) {
                const DialogRect& a = dialog.controls[i].rect;
                const DialogRect& b = dialog.controls[k].rect;
                // Controls that already overlap in the template may overlap in cells too.
                if (!Overlap(a, b)) {
                    EXPECT_FALSE(Overlap(cells, layout.Control(k))) << i << " " << k;
                }
                // Left-to-right and top-to-bottom order stays.
                if (a.x + a.width <= b.x) {
                    EXPECT_LE(cells.column, layout.Control(k).column) << i << " " << k;
                }
                if (a.y + a.height <= b.y) {
                    EXPECT_LE(cells.row, layout.Control(k).row) << i << " " << k;
                }
            }
        }
    }
}

TEST(CellLayoutTest, SmallDialogsKeepTheirNaturalSize) {
    // 4 dialog units a column and 8 a row where the dialog fits: the message dialogs, About.
    const CCellLayout about(*FindDialogTemplate(100));
    // A started cell counts in full: 58.75 columns become 59 and 6.875 rows become 7.
    EXPECT_EQ(about.ClientColumns(), 59);  // 235 / 4
    EXPECT_EQ(about.ClientRows(), 7);      // 55 / 8
    const CCellLayout main(*FindDialogTemplate(102));
    // This dialog takes all that is allowed: 80 - 2 columns and 24 - 2 rows.
    EXPECT_EQ(main.ClientColumns(), 78);
    EXPECT_EQ(main.ClientRows(), 22);
}

}  // namespace
}  // namespace tovrel
