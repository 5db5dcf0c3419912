// SPDX-License-Identifier: MIT
#pragma once
// Changes the program makes by itself (a reload of the file that another program rewrote, the
// title's "(changed on disk)"), told to screen readers, which otherwise keep silent about
// changes away from the focus.

class QString;
class QWidget;

namespace morvane::ui {

// Says `text` to screen readers once, a second later, without taking the focus and without
// showing anything.
//
// Qt 6.4 has no announcement to send (QAccessibleAnnouncementEvent came with Qt 6.8), so
// `window` holds a widget of no size with the role of a notification, shown anew with `text`
// as its name for each announcement: Orca 43 reads a notification out when it is shown, as
// "notification" and its name. Once Debian's Qt has the announcement event, it goes here
// instead, and the widget goes.
void announce(QWidget& window, const QString& text);

}  // namespace morvane::ui
