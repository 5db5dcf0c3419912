/*
 * Builds a window's widgets from a table of ControlPlan rows and ties labels to the controls
 * beside them. Each row becomes one widget whose parent is looked up by name among the rows
 * already built, so a container must come before every row that names it. Positions and sizes are
 * converted from twips to pixels, and the focus chain is built after all widgets exist.
 * labelControl is called afterwards with the map that buildControls returns.
 */
#include "windows/common/control_table.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <vector>

#include "windows/common/controls.hpp"

namespace morvane::ui {
namespace {

// A null text becomes an empty caption. Each Kind has its own case, and nullptr is returned only
// for a value that no case names.
QWidget* createControl(const ControlPlan& plan, QWidget* parent) {
    const QString text = QString::fromUtf8(plan.text ? plan.text : "");
    switch (plan.kind) {
    case Kind::Frame: {
        auto* frame = new QGroupBox(text, parent);
        // Unnamed, Qt names a control after the frame around it, so a frame inside another
        // frame would be read out with the outer frame's caption instead of its own.
        frame->setAccessibleName(text);
        return frame;
    }
    case Kind::Label:
    case Kind::CenteredLabel: {
        auto* label = new QLabel(text, parent);
        // Label is left-aligned and CenteredLabel is centred; both keep their text at the top, as
        // a tall label would otherwise centre it vertically.
        label->setAlignment((plan.kind == Kind::Label ? Qt::AlignLeft : Qt::AlignHCenter) |
                            Qt::AlignTop);
        return label;
    }
    case Kind::CheckBox:
    case Kind::RightCheckBox: {
        auto* box = new OptionCheckBox(text, parent);
        // Right-to-left layout moves the box to the right end, with the caption to its left.
        if (plan.kind == Kind::RightCheckBox) box->setLayoutDirection(Qt::RightToLeft);
        return box;
    }
    case Kind::ComboBox: {
        auto* combo = new FreeTextComboBox(parent);
        combo->setEditText(text);
        return combo;
    }
    case Kind::OneCharText:
        return new OneCharLineEdit(parent);
    case Kind::Button:
        return new CommandButton(text, parent);
    case Kind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A QLabel takes no focus by default, so a picture asks for it here; buildControls still
        // removes it when the row's tab index is negative.
        picture->setFocusPolicy(Qt::StrongFocus);
        return picture;
    }
    case Kind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(2);
        panel->setFocusPolicy(Qt::StrongFocus);
        return panel;
    }
    case Kind::HorizontalLine: {
        auto* line = new QFrame(parent);
        line->setFrameStyle(QFrame::HLine | QFrame::Plain);
        line->setLineWidth(1);
        return line;
    }
    case Kind::ReadOnlyText: {
        auto* box = new QPlainTextEdit(text, parent);
        box->setReadOnly(true);
        // Read-only, yet the caret moves and selects from the keyboard as well as the mouse.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setWordWrapMode(QTextOption::WordWrap);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return box;
    }
    }
    return nullptr;
}

}  // namespace

ControlMap buildControls(QWidget* client, std::span<const ControlPlan> table) {
    ControlMap controls;
    std::vector<std::pair<int, QWidget*>> focusable;
    for (const ControlPlan& plan : table) {
        // A container not yet built is not in the map, so value() gives nullptr; the assertion
        // catches that only in debug builds.
        QWidget* parent = plan.container ? controls.value(QString::fromUtf8(plan.container)) : client;
        Q_ASSERT(parent);
        QWidget* control = createControl(plan, parent);
        control->setObjectName(QString::fromUtf8(plan.name));
        // pixels() truncates, so 200 twips give 13 pixels. A horizontal line is always one pixel
        // high, whatever height its row gives.
        const int height = plan.kind == Kind::HorizontalLine ? 1 : pixels(plan.height);
        control->setGeometry(pixels(plan.left), pixels(plan.top), pixels(plan.width), height);
        // A widget whose kind never takes focus stays out of the chain even with a tab index, and
        // a negative index removes the focus of any kind.
        if (plan.tabIndex < 0 || control->focusPolicy() == Qt::NoFocus)
            control->setFocusPolicy(Qt::NoFocus);
        else
            focusable.emplace_back(plan.tabIndex, control);
        // A repeated name replaces the earlier entry in the map, so later container lookups find
        // the last widget built with it.
        controls.insert(control->objectName(), control);
    }
    // The sort is stable, so controls with equal tab indices keep their table order.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each pair links one control to the next: with indices 0, 2 and 5, Tab goes 0 → 2 → 5.
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    return controls;
}

// The label must exist and be a QLabel. The accessible name copies the label's text as it is now,
// so a later change to the label does not reach it.
void labelControl(const ControlMap& controls, const QString& labelName, QWidget* control) {
    auto* label = qobject_cast<QLabel*>(controls.value(labelName));
    Q_ASSERT(label);
    label->setBuddy(control);
    control->setAccessibleName(label->text());
}

}  // namespace morvane::ui
