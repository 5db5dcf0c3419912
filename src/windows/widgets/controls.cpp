// SPDX-License-Identifier: MIT
#include "windows/widgets/controls.hpp"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <utility>

#include "windows/look/contrast.hpp"
#include "windows/widgets/number_box_accessible.hpp"

namespace morvane::ui {
namespace {

// The typing limit follows the text: one character, or the length of a longer text that
// the program put there, so typing can never make the text longer than that.
int typingLimit(const QString& text) { return std::max<int>(1, static_cast<int>(text.size())); }

// QLineEdit's own maximum: outside the user's input the box takes text of any length.
constexpr int kAnyLength = 32767;

// Whether `event` can put text that the user typed, pasted or dropped into a line edit.
bool mayInsertText(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Tab, Return and the like carry a control character, which a line edit never inserts.
        const auto* key = static_cast<const QKeyEvent*>(event);
        return (!key->text().isEmpty() && key->text().front().isPrint()) ||
               key->matches(QKeySequence::Paste);
    }
    case QEvent::InputMethod:
        // Only a commit inserts; a composition in progress is left alone.
        return !static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty();
    case QEvent::MouseButtonRelease:  // a middle click pastes the X11 selection
        return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::Drop:
    case QEvent::ContextMenu:  // its Paste
        return true;
    default: return false;
    }
}

// Sets the box's maximum length without moving its caret or selection, which
// QLineEdit::setMaxLength puts at the end.
void setMaxLengthInPlace(QLineEdit& box, int length) {
    const int cursor = box.cursorPosition();
    const int start = box.selectionStart();
    const int selected = box.selectionLength();
    box.setMaxLength(length);
    if (start < 0) box.setCursorPosition(cursor);
    else if (cursor == start)  // selected leftwards
        box.setSelection(start + selected, -selected);
    else box.setSelection(start, selected);
}

// While it lives, the box's maximum length is its typing limit, so Qt cuts what the user
// types, pastes or drops to fit, as it does for any line edit with a maximum length.
class TypingLimit {
public:
    explicit TypingLimit(QLineEdit& box) : box_(box), before_(box.text()) {
        setMaxLengthInPlace(box_, typingLimit(before_));
    }
    ~TypingLimit() {
        // After an edit the caret rests at the end with nothing selected.
        if (box_.text() != before_) box_.setMaxLength(kAnyLength);
        else setMaxLengthInPlace(box_, kAnyLength);
    }
    TypingLimit(const TypingLimit&) = delete;
    TypingLimit& operator=(const TypingLimit&) = delete;

private:
    QLineEdit& box_;
    const QString before_;
};

// Whether the whole of the box's text fits its text area, measured as QLineEdit lays it out:
// inside the frame, the text margins and a margin of 2 pixels on either side.
bool textFits(const QLineEdit& box) {
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    const QRect area = box.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
                           .marginsRemoved(box.textMargins());
    constexpr int kSideMargin = 2;
    return box.fontMetrics().horizontalAdvance(box.text()) <= area.width() - 2 * kSideMargin;
}

// Outlines `area` in the highlight colour while `widget` has the focus and the user moves it
// with the keyboard, when the style shows focus. Fusion's own focus frame, a faint tint, is
// hard to find on a small picture.
void drawFocusFrame(QWidget& widget, const QRect& area) {
    QStyleOption state;
    state.initFrom(&widget);
    if (!(state.state & QStyle::State_HasFocus) ||
        !(state.state & QStyle::State_KeyboardFocusChange))
        return;
    const QPalette& palette = widget.palette();
    QPainter painter(&widget);
    painter.setPen(atLeastThreeToOne(palette.color(QPalette::Highlight),
                                     palette.color(QPalette::WindowText),
                                     palette.color(QPalette::Window)));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

}  // namespace

WholeTextLineEdit::WholeTextLineEdit(QWidget* parent, QWidget* tipOwner)
    : QLineEdit(parent), tipOwner_(tipOwner ? tipOwner : this) {
    // The user's edits announce themselves first, then every change, whoever made it.
    connect(this, &QLineEdit::textEdited, this, [this] { userEdit_ = true; });
    connect(this, &QLineEdit::textChanged, this, &WholeTextLineEdit::textChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &WholeTextLineEdit::caretMoved);
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (selectedText() != text()) entrySelection_ = false;
    });
    installNumberBoxAccessible();
}

bool WholeTextLineEdit::event(QEvent* event) {
    meetInput(event);
    ++ownEvents_;
    const bool handled = QLineEdit::event(event);
    --ownEvents_;
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::FontChange || type == QEvent::StyleChange)
        updateTip();
    // Tab into the box selects its text and so scrolls to its end; leaving it for another
    // control shows the start again. A popup or another window keeps caret and selection.
    if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            setCursorPosition(0);
    }
    return handled;
}

void WholeTextLineEdit::textChanged() {
    if (!std::exchange(userEdit_, false)) {
        const QScopedValueRollback moving(movingCaret_, true);
        setCursorPosition(0);
    }
    updateTip();
}

void WholeTextLineEdit::caretMoved(int from, int to) {
    // The same text set again changes nothing but puts the caret at the end, with nothing
    // selected and no edit left to undo; outside the box's own events nothing else does that.
    if (ownEvents_ > 0 || movingCaret_ || from == to || to != text().size() || hasSelectedText() ||
        isUndoAvailable())
        return;
    const QScopedValueRollback moving(movingCaret_, true);
    setCursorPosition(from);
}

void WholeTextLineEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // QLineEdit's own handling, but for the selection, which follows once the focus event is
    // over and Qt has announced the focus.
    QFocusEvent withoutSelection(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelection);
    selectionDue_ = !hasSelectedText();
    if (selectionDue_)
        QMetaObject::invokeMethod(this, &WholeTextLineEdit::selectIfStillDue, Qt::QueuedConnection);
}

void WholeTextLineEdit::meetInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod: selectIfStillDue(); break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut: selectionDue_ = false; break;
    default: break;
    }
}

void WholeTextLineEdit::selectIfStillDue() {
    // The box of a combo box has the focus while its combo box has it.
    if (!std::exchange(selectionDue_, false) || !hasFocus()) return;
    entrySelection_ = true;
    selectAll();
}

void WholeTextLineEdit::updateTip() { tipOwner_->setToolTip(textFits(*this) ? QString() : text()); }

FreeTextComboBox::FreeTextComboBox(QWidget* parent) : QComboBox(parent) {
    // Editable through a line edit of our own, set up as setEditable(true) sets up its plain one,
    // which would otherwise be made only to be replaced.
    auto* edit = new WholeTextLineEdit(this, this);
    edit->setPalette(palette());
    setLineEdit(edit);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setInsertPolicy(QComboBox::NoInsert);
    // No completer: nothing is completed as the user types, and when editing ends Qt matches the
    // text only to list entries of exactly the same letter case.
    setCompleter(nullptr);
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

OneCharLineEdit::OneCharLineEdit(QWidget* parent) : WholeTextLineEdit(parent) {}

bool OneCharLineEdit::event(QEvent* event) {
    // The deferred selection comes first, so that the typing limit sees what a key replaces.
    meetInput(event);
    if (!mayInsertText(event)) return WholeTextLineEdit::event(event);
    const TypingLimit limit(*this);
    return WholeTextLineEdit::event(event);
}

void OneCharLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu runs to its end here, inside the typing limit, so that its Paste meets it too.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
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

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_On;  // a checked button would be drawn pressed in
    painter.drawControl(QStyle::CE_PushButton, option);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    drawFocusFrame(*this, rect());
}

}  // namespace morvane::ui
