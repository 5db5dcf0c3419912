#include "windows/common/controls.hpp"

#include <QCompleter>
#include <QKeyEvent>
#include <QStringListModel>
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
}

void FreeTextComboBox::setEntries(const QStringList& entries) {
    const QString text = currentText();
    clear();
    addItems(entries);
    setEditText(text);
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
