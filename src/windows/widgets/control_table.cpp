// SPDX-License-Identifier: MIT
#include "windows/widgets/control_table.hpp"

#include <algorithm>
#include <vector>

namespace morvane::ui {

void makeControl(QGroupBox*& made, Kind, const QString& text, QWidget* parent) {
    made = new QGroupBox(text, parent);
    // Unnamed, Qt names a control after the frame around it, so a frame inside another
    // frame would be read out with the outer frame's caption instead of its own.
    made->setAccessibleName(text);
}

void makeControl(QLabel*& made, Kind kind, const QString& text, QWidget* parent) {
    if (kind == Kind::Picture) {
        made = new PictureBox(parent);
        made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        made->setFocusPolicy(Qt::StrongFocus);
        return;
    }
    made = new QLabel(text, parent);
    made->setAlignment((kind == Kind::Label ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
}

void makeControl(OptionCheckBox*& made, Kind kind, const QString& text, QWidget* parent) {
    made = new OptionCheckBox(text, parent);
    if (kind == Kind::RightCheckBox) made->setLayoutDirection(Qt::RightToLeft);
}

void makeControl(FreeTextComboBox*& made, Kind, const QString& text, QWidget* parent) {
    made = new FreeTextComboBox(parent);
    made->setEditText(text);
}

void makeControl(OneCharLineEdit*& made, Kind, const QString&, QWidget* parent) {
    made = new OneCharLineEdit(parent);
}

void makeControl(CommandButton*& made, Kind, const QString& text, QWidget* parent) {
    made = new CommandButton(text, parent);
}

void makeControl(QFrame*& made, Kind kind, const QString&, QWidget* parent) {
    if (kind == Kind::HorizontalLine) {
        made = new QFrame(parent);
        made->setFrameStyle(QFrame::HLine | QFrame::Plain);
        made->setLineWidth(1);
        return;
    }
    made = new QFrame(parent);
    made->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    made->setLineWidth(2);
}

void makeControl(QPlainTextEdit*& made, Kind, const QString& text, QWidget* parent) {
    made = new QPlainTextEdit(text, parent);
    made->setReadOnly(true);
    // Read-only, yet the caret moves and selects from the keyboard as well as the mouse.
    made->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    made->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    made->setWordWrapMode(QTextOption::WordWrap);
    made->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    made->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void placeControls(std::span<const std::pair<QWidget*, Placement>> made) {
    std::vector<std::pair<int, QWidget*>> focusable;
    for (const auto& [control, place] : made) {
        control->setObjectName(QString::fromUtf8(place.name));
        const int height = place.kind == Kind::HorizontalLine ? 1 : pixels(place.height);
        control->setGeometry(pixels(place.left), pixels(place.top), pixels(place.width), height);
        if (place.tabIndex < 0 || control->focusPolicy() == Qt::NoFocus)
            control->setFocusPolicy(Qt::NoFocus);
        else focusable.emplace_back(place.tabIndex, control);
    }
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
}

void labelControl(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    control->setAccessibleName(label->text());
    // The text field of an editable combo box is what a screen reader asks Where Am I about once
    // the caret moved in it: it is named as its box.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(label->text());
}

}  // namespace morvane::ui
