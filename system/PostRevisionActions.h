#pragma once
// What follows the revision loop: running programs are told that the fonts changed, and after a
// fully successful run the downloaded copies of the target fonts are deleted and the font
// cache renewed; a restart is asked for only when the user chose it.

#include "platform/SystemActions.h"

namespace tovrel {

class CFolderCheckCtrl;
class CRunLog;

// Tells running programs that the installed fonts changed; after every revision run.
void BroadcastFontChange(CSystemActions& actions);

// After a run that revised every found font: deletes each downloaded copy the search collected
// (catalogue.m_downloadFiles), in the order collected, then renews the font cache for the
// folders that held the revised fonts (catalogue.m_foundFonts), each folder once, in the order
// found. Every failure is silent: a file that cannot be deleted stays. Each action, with
// whether a deletion took place, goes to `log` when one is given.
void RunPostRevisionActions(const CFolderCheckCtrl& catalogue, CSystemActions& actions,
                            CRunLog* log = nullptr);

// Asks for an orderly restart of the system; answers 1.
int RestartSystem(CSystemActions& actions);

}  // namespace tovrel
