// SPDX-License-Identifier: MIT
#pragma once
// Keeps a menu opened by its access key (Alt+F) open when the Alt press that began the key
// reaches it late.
//
// While an assistive tool listens, Qt's accessibility bridge holds back each key press and
// release until the tool's registry has answered for it (or 100 ms have passed), and only then
// hands it on. The shortcut of a key is run before that, as the key arrives. So with Orca
// running, Alt+F opens the File menu at once, and the Alt press, handed on after the menu is
// open, reaches the menu, which closes on Alt as a menu does; the next Down then reached the
// box that had the focus. The press of an Alt that was already down when a menu opened is
// such a late press: the guard drops it, until that menu has seen Alt released.

namespace morvane::ui {

// Installs the guard on the application once; later calls do nothing.
void installLateAltGuard();

}  // namespace morvane::ui
