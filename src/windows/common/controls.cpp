#include "windows/common/controls.hpp"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>

namespace morvane::ui {
namespace {

// The typing limit follows the text: one character, or the length of a longer text that
// the program put there, so typing can never make the text longer than that.
int typingLimit(const QString& text) { return std::max<int>(1, static_cast<int>(text.size())); }

}  // namespace

FreeTextComboBox::FreeTextComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A case-sensitive completer with nothing to offer: no inline completion, and when editing
    // ends the box only matches list entries of exactly the same letter case.
    auto* completer = new QCompleter(new QStringListModel(this), this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    setCompleter(completer);
    connect(this, &QComboBox::editTextChanged, this, &FreeTextComboBox::followText);
}

void FreeTextComboBox::setEntries(const QStringList& entries) {
    const QString text = currentText();
    clear();
    addItems(entries);
    setEditText(text);
    followText();
}

int FreeTextComboBox::entryOfText() const {
    return findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void FreeTextComboBox::followText() {
    const int entry = entryOfText();
    if (entry < 0 || entry == currentIndex()) return;
    // The text already is the entry's, so it stays untouched; and as the user chose nothing,
    // no signal tells anyone of the new list position.
    const QSignalBlocker quiet(this);
    setCurrentIndex(entry);
}

void FreeTextComboBox::stepIntoList(bool down) {
    const int entry = down ? 0 : count() - 1;
    setCurrentIndex(entry);
    // The user picked an entry, as with any other step through the list.
    emit activated(entry);
    emit textActivated(itemText(entry));
}

void FreeTextComboBox::showPopup() {
    QComboBox::showPopup();
    if (entryOfText() < 0) view()->selectionModel()->clear();
}

void FreeTextComboBox::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int key = event->key();
    const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown;
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    if (plain && (down || up) && count() > 0 && entryOfText() < 0) {
        stepIntoList(down);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void FreeTextComboBox::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (delta != 0 && count() > 0 && entryOfText() < 0 && !view()->isVisible() &&
        style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &option, this)) {
        stepIntoList(delta < 0);
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

OneCharLineEdit::OneCharLineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(1);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { setMaxLength(typingLimit(text)); });
}

void OneCharLineEdit::setText(const QString& text) {
    setMaxLength(typingLimit(text));
    QLineEdit::setText(text);
}

CommandButton::CommandButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace morvane::ui
