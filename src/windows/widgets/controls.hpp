// SPDX-License-Identifier: MIT
#pragma once
// Qt widgets set up to behave as the editor's controls must.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace morvane::ui {

// A single-line text box that shows a text the program puts into it (a load, a reload, a
// list pick) from its first character, and a text too wide for it whole as the tooltip of
// `tipOwner`: the box itself, or the combo box it edits for. QLineEdit puts the caret after
// the last character of a text set to it and scrolls to the caret, so "Power Bracelet" would
// show as "ower Bracelet", and 255 in a one-character box as "55".
//
// Tab into the box (or into the combo box it edits for) selects its text, so that typing
// replaces it, as in any line edit; but only once Qt has told assistive tools of the new focus.
// QLineEdit selects while it handles the focus event, which Qt sends before the focus reaches
// assistive tools, and a screen reader then took the selection for the focus and read the value
// before the box's name.
class WholeTextLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WholeTextLineEdit(QWidget* parent = nullptr, QWidget* tipOwner = nullptr);

    // Whether the selection is the whole text that Tab into the box selected. Assistive tools are
    // not told of it: a screen reader would say the value again, "selected", after the box's name
    // and value, and "Text unselected" on leaving the box. A selection the user makes is told.
    bool holdsEntrySelection() const { return entrySelection_; }

protected:
    bool event(QEvent* event) override;  // what happens in here is the user's doing
    void focusInEvent(QFocusEvent* event) override;
    // Input that arrives before the deferred selection ran: a key or typed text does the
    // selection first, so fast typing still replaces the whole text; a click or leaving the
    // box cancels it.
    void meetInput(const QEvent* event);

private:
    void textChanged();
    void caretMoved(int from, int to);
    void updateTip();
    void selectIfStillDue();

    QWidget* tipOwner_;
    int ownEvents_ = 0;  // depth of the box's own event handling
    bool userEdit_ = false;
    bool movingCaret_ = false;
    bool selectionDue_ = false;    // focus came by the keyboard, and nothing has happened since
    bool entrySelection_ = false;  // see holdsEntrySelection()
};

// An editable combo box whose text stays exactly as typed or set: no completion, no case
// folding to a list entry, and typed text never enters the list. A text the program sets, or
// a list pick, shows from its first character; a text too long for the box is its tooltip.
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
// program, through any pointer, is kept whole ("12" stays "12"), shown from its first
// character, and is the box's tooltip while it is too wide for the box ("255"); the user may
// shorten it but never lengthen it, whether typing, pasting or dropping text.
class OneCharLineEdit : public WholeTextLineEdit {
    Q_OBJECT
public:
    explicit OneCharLineEdit(QWidget* parent = nullptr);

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

// A borderless picture that can take the focus, and shows it with a frame in the highlight
// colour.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane::ui
