// SPDX-License-Identifier: MIT
#pragma once
// Qt widgets set up to behave as the editor's controls must.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace morvane::ui {

// An editable combo box whose text stays exactly as typed or set: no completion, no case
// folding to a list entry, and typed text never enters the list.
//
// The list follows the text: while the text is exactly an entry, that entry is the current
// one, so Down and Up step on from it and the open list highlights it. A text that is no
// entry has no place in the list: Down then gives the first entry, Up the last, and the open
// list highlights nothing.
class FreeTextComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FreeTextComboBox(QWidget* parent = nullptr);
    void setEntries(const QStringList& entries);  // the fixed list, in the order given
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int entryOfText() const;  // the entry the text equals exactly, or -1
    void followText();
    void stepIntoList(bool down);
};

// A single-line text box into which the user can type one character. Text set by the
// program, through any pointer, is kept whole ("12" stays "12"); the user may shorten it but
// never lengthen it, whether typing, pasting or dropping text.
class OneCharLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override;  // the user's input meets the typing limit here
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A check box that a click anywhere on it toggles, as the whole control is its caption.
class OptionCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A push button that Enter or Space clicks when it has the focus, and that is never a
// dialog's default button. Made checkable, it still looks the same checked or not: its caption
// tells its state, while assistive tools hear the state change.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane::ui
