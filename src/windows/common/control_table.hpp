#pragma once
// Windows are described by tables of controls placed in twips (15 twips are one pixel),
// each relative to its container's outer corner, as the designer laid them out.

#include <QHash>
#include <QString>
#include <span>

class QWidget;

namespace morvane::ui {

constexpr int pixels(int twips) { return twips / 15; }

enum class Kind {
    Frame,          // captioned group box
    Label,          // left-aligned static text
    CenteredLabel,  // centred static text
    CheckBox,       // box on the left, caption to its right
    RightCheckBox,  // box at the right end, caption to its left
    ComboBox,       // editable text with a fixed drop-down list
    OneCharText,    // single-line text box; the user may type one character
    Button,         // command button
    Picture,        // borderless picture box that can take focus
    Panel,          // picture box with a sunken border used as a container
    HorizontalLine, // drawn line, no input
    ReadOnlyText,   // several lines, read-only, vertical scroll bar only, wrapped at words
};

struct ControlPlan {
    const char* name;       // objectName, e.g. "cmbA", "picHeart(3)"
    Kind kind;
    const char* text;       // caption or initial text
    int left, top, width, height;  // twips, from the container's outer corner
    int tabIndex;           // -1 for controls that never take focus
    const char* container;  // objectName of the container; nullptr for the window's client area
};

using ControlMap = QHash<QString, QWidget*>;

// Creates every control of `table` on `client`, in table order, and chains keyboard focus in
// ascending tab index over the controls that can take it.
ControlMap buildControls(QWidget* client, std::span<const ControlPlan> table);

// Ties `control` to the label `labelName` that stands beside it: the label's text becomes the
// control's accessible name. A combo box on Linux is read out by its text instead; screen
// readers find its name through the label, whose buddy it is.
void labelControl(const ControlMap& controls, const QString& labelName, QWidget* control);

}  // namespace morvane::ui
