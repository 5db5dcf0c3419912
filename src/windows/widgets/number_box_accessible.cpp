// SPDX-License-Identifier: MIT
#include "windows/widgets/number_box_accessible.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include "windows/widgets/controls.hpp"

namespace morvane::ui {
namespace {

// A line edit's accessible interface, built on the public QAccessibleWidget as Qt builds its own
// (QAccessibleLineEdit is private to Qt), with the text attributes told as one run.
class NumberBoxAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit NumberBoxAccessible(WholeTextLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Qt asks this for each interface it wants, so returning this object as the text and
    // editable-text interfaces routes the value, caret, selection and edits through the methods
    // below; any other type is left to the widget's own handling.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override {
        // The value is the box's text as it stands, read afresh on every query, so a tool always
        // hears what is shown.
        if (which == QAccessible::Value) return box()->text();
        // Not the tooltip, as QAccessibleWidget would: it only repeats a wide value, which is
        // heard whole as the value already.
        if (which == QAccessible::Description) return box()->accessibleDescription();
        return QAccessibleWidget::text(which);
    }
    void setText(QAccessible::Text which, const QString& text) override {
        if (which == QAccessible::Value) box()->setText(text);
        else QAccessibleWidget::setText(which, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags are taken from the box at each call and are always opposite, so a box made
        // read-only after this object was created is told as read-only at once.
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // There is at most one selection, index 0: any other index, or no selection at all, leaves
        // start and end at 0 rather than unset.
        if (index != 0 || selectionCount() == 0) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override {
        // A selected text counts as no selection while holdsEntrySelection() is true, so
        // selection() and selectionCount() agree that there is nothing to announce.
        return box()->hasSelectedText() && !box()->holdsEntrySelection() ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // QLineEdit::setSelection takes a length, not an end: start 2 and end 5 select three
        // characters, those at 2, 3 and 4.
        if (index == 0) box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        // mid also takes a length: on "1234", start 1 and end 4 give mid(1, 3), which is "234".
        return box()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int offset) const override {
        // Measured from the caret, the one place a line edit tells of its own accord.
        const QString text = box()->text();
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret's x is shifted by the width from the caret to the offset: with the caret after
        // "12" of "123" and offset 0, x moves left by the width of "12"; with offset 3, it moves
        // right by the width of "3".
        const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(box()->cursorPosition()));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          caret.height());
        // Tools expect screen coordinates, so the box-local rectangle is mapped to global;
        // offsetAtPoint maps the other way.
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        // Moving the caret to the end and then to the start brings first the end and then the
        // start into view, and leaves the caret at the start.
        box()->setCursorPosition(end);
        box()->setCursorPosition(start);
    }
    // Inside the text the one run is [0, count): on "123", offset 1 gives start 0 and end 3. At or
    // past the end the run is empty at the offset itself: offset 3 gives 3 and 3.
    QString attributes(int offset, int* start, int* end) const override {
        // No attributes, for the whole text.
        const int count = characterCount();
        *start = offset < count ? 0 : offset;
        *end = offset < count ? count : offset;
        return QString();
    }

    // The editable text interface.
    void deleteText(int start, int end) override {
        // text() returns a copy, so remove, insert and replace change that copy, and the result is
        // set as the box's whole new text.
        box()->setText(box()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        box()->setText(box()->text().replace(start, end - start, text));
    }

private:
    // The cast holds because the only constructor takes a WholeTextLineEdit, which
    // QAccessibleWidget keeps as widget().
    WholeTextLineEdit* box() const { return static_cast<WholeTextLineEdit*>(widget()); }
};

QAccessibleInterface* numberBoxFactory(const QString& className, QObject* object) {
    // The isWidgetType check makes the static_cast below valid; for every other object nullptr is
    // returned, so Qt looks for an interface elsewhere.
    if (className == QLatin1String(WholeTextLineEdit::staticMetaObject.className()) &&
        object->isWidgetType())
        return new NumberBoxAccessible(static_cast<WholeTextLineEdit*>(object));
    return nullptr;
}

}  // namespace

void installNumberBoxAccessible() {
    // A function-local static is initialized only once, even when calls race, so the factory is
    // installed on the first call and later calls just read the flag.
    static const bool installed = [] {
        QAccessible::installFactory(numberBoxFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace morvane::ui
