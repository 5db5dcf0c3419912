// SPDX-License-Identifier: MIT
// The drop-down lists follow the text of their boxes: after a load, after the read-back of a
// save and after typing an entry's exact text, Down and Up step on from that entry and the
// open list highlights it, in both windows. The text itself is never touched, a text that is
// no entry stays as typed, and following the text sets nothing else off.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>
#include <memory>

#include "facts/state_facts.hpp"
#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem")),
          kSlot1 = int(facts::offsetOf("InventorySlot1")),
          kTrade = int(facts::offsetOf("TradeItem")), kTunic = int(facts::offsetOf("TunicColor"));

// A user's step through a box's list: a key or a turn of the mouse wheel over the box.
void step(QComboBox* box, const QString& how) {
    if (how == "Down") QTest::keyClick(box, Qt::Key_Down);
    else if (how == "Up") QTest::keyClick(box, Qt::Key_Up);
    else if (how == "PageDown") QTest::keyClick(box, Qt::Key_PageDown);
    else if (how == "WheelDown" || how == "WheelUp") {
        const QPoint middle = box->rect().center();
        QWheelEvent wheel(middle, box->mapToGlobal(middle), {}, {0, how == "WheelUp" ? 120 : -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    } else QFAIL(qPrintable("unknown step " + how));
}

// Everything the user can see change in both windows, except the texts of the combo boxes.
QStringList otherControls(QWidget* main, QWidget* items) {
    QStringList shown;
    for (QWidget* window : {main, items}) {
        for (auto* box : window->findChildren<QCheckBox*>())
            shown << box->objectName() + "=" + QString::number(box->checkState());
        for (auto* edit : window->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                shown << edit->objectName() + "=" + edit->text();
        for (auto* label : window->findChildren<QLabel*>())
            shown << label->objectName() + "=" + label->text() +
                         (label->isVisibleTo(window) ? "" : " hidden");
        for (auto* button : window->findChildren<QPushButton*>())
            shown << button->objectName() + "=" + button->text();
    }
    return shown;
}

}  // namespace

class ComboFollowTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    QComboBox* combo(const QString& name) {
        auto* box = window->findChild<QComboBox*>(name);
        return box ? box : window->itemEditor()->findChild<QComboBox*>(name);
    }
    void open(const QByteArray& state) {
        const QString path = dir.filePath("game.st0");
        writeFile(path, state);
        dialogs.chosenFiles.push_back(path);
        window->mnuLoad_Click();
        QVERIFY(dialogs.messages.empty());
    }

private slots:
    void init() {
        dialogs = ScriptedDialogs{};
        window = std::make_unique<MainWindow>(dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void loadedTextStepsOnInListOrder_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");  // the text after each step
        QTest::newRow("A button, Down")
            << "cmbA" << kAButton << 6 << "Hookshot" << QStringList{"Down", "Down"}
            << QStringList{"Wand", "Boots"};
        QTest::newRow("A button, Up")
            << "cmbA" << kAButton << 6 << "Hookshot" << QStringList{"Up"} << QStringList{"Bow"};
        QTest::newRow("A button, wheel") << "cmbA" << kAButton << 6 << "Hookshot"
                                         << QStringList{"WheelDown", "WheelUp", "WheelUp"}
                                         << QStringList{"Wand", "Hookshot", "Bow"};
        // The tunic list is not in code order: Red Tunic (code 1) is its last entry.
        QTest::newRow("tunic, Up")
            << "cmbTunic" << kTunic << 1 << "Red Tunic" << QStringList{"Up", "Up"}
            << QStringList{"Blue Tunic", "Green Tunic"};
        QTest::newRow("tunic, Down at the end") << "cmbTunic" << kTunic << 1 << "Red Tunic"
                                                << QStringList{"Down"} << QStringList{"Red Tunic"};
        // The item editor is filled while hidden.
        QTest::newRow("position 1, Down") << "Combo1(0)" << kSlot1 << 6 << "Hookshot"
                                          << QStringList{"Down"} << QStringList{"Wand"};
        QTest::newRow("trade item, Up")
            << "cmbTrade" << kTrade << 8 << "Hibicus" << QStringList{"Up", "PageDown"}
            << QStringList{"Pineapple", "Hibicus"};
    }
    void loadedTextStepsOnInListOrder() {
        QFETCH(QString, box);
        QFETCH(int, offset);
        QFETCH(int, code);
        QFETCH(QString, loaded);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QByteArray state = patternState();
        state[offset] = static_cast<char>(code);
        open(state);
        QComboBox* target = combo(box);
        QCOMPARE(target->currentText(), loaded);
        if (target->window() != window.get()) {
            target->window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(target->window()));
        }
        target->setFocus();
        for (int i = 0; i < steps.size(); ++i) {
            step(target, steps[i]);
            QVERIFY2(target->currentText() == shown[i],
                     qPrintable(steps[i] + " gave " + target->currentText() + ", not " + shown[i]));
        }
        target->window()->hide();
    }

    void typedEntryIsFollowedWithoutTouchingTheText() {
        QComboBox* box = combo("cmbB");
        // "Bots", then the missing "o" put in the middle: the caret stays where the user left
        // it and Undo still takes the "o" back, so the text was not set anew.
        typeInto(box, "Bots");
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_O);
        QCOMPARE(box->currentText(), QString("Boots"));
        QCOMPARE(box->lineEdit()->cursorPosition(), 3);
        QVERIFY(box->lineEdit()->isUndoAvailable());
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), QString("Ocarina"));
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentText(), QString("Wand"));

        // The same in the item editor, which is up as a modal window then.
        QComboBox* position = combo("Combo1(9)");
        window->itemEditor()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window->itemEditor()));
        typeInto(position, "Feather");
        QTest::keyClick(position, Qt::Key_Up);
        QCOMPARE(position->currentText(), QString("Ocarina"));
        window->itemEditor()->hide();
    }

    void readBackAfterSaveIsFollowed() {
        open(patternState());
        // "7" is no entry; it is saved as code 7, which reads back as Wand.
        QComboBox* box = combo("cmbA");
        typeInto(box, "7");
        window->mnuSave_Click();
        QCOMPARE(dialogs.messages.back().title, QString("File Saved"));
        QCOMPARE(box->currentText(), QString("Wand"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), QString("Boots"));
    }

    // A text that is no entry has no place in the list: it stays as typed, Down then gives
    // the first entry and Up the last, wherever the list was before.
    void textThatIsNoEntryStaysAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("other case, Down") << "hookshot"
                                          << "Down"
                                          << "Nothing";
        QTest::newRow("other case, Up") << "hookshot"
                                        << "Up"
                                        << "Boomerang";
        QTest::newRow("number, Down") << "7"
                                      << "Down"
                                      << "Nothing";
        QTest::newRow("start of an entry, Up") << "Hook"
                                               << "Up"
                                               << "Boomerang";
        QTest::newRow("entry and a blank, Down") << "Hookshot "
                                                 << "Down"
                                                 << "Nothing";
        QTest::newRow("empty, Down") << ""
                                     << "Down"
                                     << "Nothing";
        QTest::newRow("number, wheel down") << "7"
                                            << "WheelDown"
                                            << "Nothing";
        QTest::newRow("number, wheel up") << "7"
                                          << "WheelUp"
                                          << "Boomerang";
    }
    void textThatIsNoEntryStaysAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QByteArray state = patternState();
        state[kAButton] = 6;  // Hookshot: the list was on it before the typing
        open(state);
        QComboBox* box = combo("cmbA");
        typeInto(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);  // leaving the box keeps the text too
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(box->count(), 14);  // typed text never enters the list
        box->setFocus();
        step(box, how);
        QCOMPARE(box->currentText(), shown);
    }

    void openListHighlightsTheEntryOfTheText() {
        QByteArray state = patternState();
        state[kAButton] = 6;
        state[kSlot1] = 11;  // Shovel
        open(state);
        const auto highlighted = [](QComboBox* box) {
            box->showPopup();
            const QModelIndex current = box->view()->currentIndex();
            const bool selected = box->view()->selectionModel()->isSelected(current);
            const QString text =
                current.isValid() && selected ? current.data().toString() : QString();
            box->hidePopup();
            return text;
        };
        QCOMPARE(highlighted(combo("cmbA")), QString("Hookshot"));
        typeInto(combo("cmbA"), "Feather");
        QCOMPARE(highlighted(combo("cmbA")), QString("Feather"));
        typeInto(combo("cmbA"), "feather");
        QCOMPARE(highlighted(combo("cmbA")), QString());  // no entry, nothing highlighted
        QCOMPARE(combo("cmbA")->currentText(), QString("feather"));

        window->itemEditor()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window->itemEditor()));
        QCOMPARE(highlighted(combo("Combo1(0)")), QString("Shovel"));
        window->itemEditor()->hide();
    }

    // Following the text is no choice of the user's: no signal of the box reports it, and no
    // other control changes, whether a load or the user's typing moved the list.
    void followingSetsNothingElseOff() {
        QComboBox* box = combo("cmbA");
        ItemEditorWindow* items = window->itemEditor();
        QSignalSpy indexChanged(box, &QComboBox::currentIndexChanged);
        QSignalSpy activated(box, &QComboBox::activated);
        QSignalSpy textActivated(box, &QComboBox::textActivated);
        QSignalSpy highlighted(box, &QComboBox::highlighted);

        QByteArray state = patternState();
        state[kAButton] = 6;
        open(state);
        const QStringList loaded = otherControls(window.get(), items);
        typeInto(box, "Magic Powder");
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->currentText(), QString("Magic Powder"));

        QCOMPARE(indexChanged.count(), 0);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(textActivated.count(), 0);
        QCOMPARE(highlighted.count(), 0);
        QCOMPARE(otherControls(window.get(), items), loaded);
    }
};

MORVANE_TEST_MAIN(ComboFollowTest)
#include "combo_follow_test.moc"
