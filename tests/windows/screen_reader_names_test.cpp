// SPDX-License-Identifier: MIT
// What a screen reader reads for each window, through Qt's accessibility interfaces: every
// control that takes focus by its on-screen label or caption, and a combo box's text field by
// its box's; every frame by its own caption, and none of them, nor a panel, as a Tab stop; and
// the ending switch as one button named by its frame, its caption OFF or ON telling its state.
// The expectations are those of the AT-SPI run, tests/e2e/read_accessibility_tree.py.

#include <QAccessible>
#include <QPushButton>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "window_test_support.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

const QStringList kInstruments = {"Have Full Moon Cello",       "Have Conch Horn",
                                  "Have Sea Lily Bell",         "Have Surf Harp",
                                  "Have Wind Marima",           "Have Coral Triangle",
                                  "Have Organ of Evening Calm", "Have Thunder Drum"};

// The main window's controls that take focus, by what a sighted user reads for them. The tunic
// box has a label only screen readers meet, the name its messages use. The pictures carry names
// of their own, the gem with the amount beside it. The ending switch is named by its frame.
QStringList mainControls() {
    QStringList names = {"A Button Slot",
                         "B Button Slot",
                         "Tunic",
                         "Have Flippers",
                         "Have Crazy Tracey's Special Potion",
                         "Max Hearts",
                         "Max Rupees"};
    names += kInstruments;
    names +=
        {"Sword Level",        "Shield Level",     "Bracelet Level",     "Max Arrows",
         "Max Bombs",          "Max Magic Powder", "Max Ocarina Songs",  "Have Map",
         "Have Compass",       "Have Stone Beak",  "Have Nightmare Key", "Small Keys",
         "Have Tail Key",      "Have Angler Key",  "Have Face Key",      "Have Bird Key",
         "Have Golden Leaves", "Have Max Shells",  "Rupees, 0",          "See Ending Sequence"};
    for (int i = 1; i <= 14; ++i) names << QString("Heart %1").arg(i);
    return names;
}

const QStringList kMainFrames = {"On Hand Items", "Tunics/Special Items", "Hearts/Rupees",
                                 "Instruments",   "Levels/Quantities",    "Dungeon Only Items",
                                 "Misc.",         "See Ending Sequence"};

QStringList itemControls() {
    QStringList names = {"Trade Item"};
    for (int i = 1; i <= 10; ++i) names << QString("Position %1").arg(i);
    return names;
}

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the objects that label `node`, in the order Qt gives them.
QStringList labelsOf(QAccessibleInterface* node) {
    QStringList names;
    for (const auto& [label, relation] : node->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    return names;
}

bool encloses(QAccessibleInterface* outer, QAccessibleInterface* node) {
    for (QAccessibleInterface* up = node->parent(); up; up = up->parent())
        if (up->object() == outer->object()) return true;
    return false;
}

// A combo box is read out by its current text; its name is that of its first label that is not
// a frame around it (a screen reader leaves those out, as it read them on the way in).
QString spokenName(QAccessibleInterface* node) {
    if (node->role() == QAccessible::ComboBox) {
        for (const auto& [label, relation] : node->relations(QAccessible::Label))
            if (!encloses(label, node)) return label->text(QAccessible::Name);
        return QString();
    }
    return node->text(QAccessible::Name);
}

// Everything under `node`, leaving out the parts of a combo box (its list and its text field
// are read out with the box).
QList<QAccessibleInterface*> descendants(QAccessibleInterface* node) {
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) continue;
        found << child;
        if (child->role() != QAccessible::ComboBox) found += descendants(child);
    }
    return found;
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

QStringList spokenNamesOfFocusable(QWidget* window) {
    QStringList names;
    for (QAccessibleInterface* node : descendants(accessible(window)))
        if (node->state().focusable) names << spokenName(node);
    return sorted(names);
}

}  // namespace

class ScreenReaderNamesTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;

private slots:
    void focusableControlsAreReadByTheirLabels_data() {
        QTest::addColumn<bool>("itemEditor");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("main window") << false << sorted(mainControls());
        QTest::newRow("item editor") << true << sorted(itemControls());
    }
    void focusableControlsAreReadByTheirLabels() {
        QFETCH(bool, itemEditor);
        QFETCH(QStringList, expected);
        MainWindow window(dialogs);
        QWidget* shown = itemEditor ? static_cast<QWidget*>(window.itemEditor()) : &window;
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(spokenNamesOfFocusable(shown), expected);
    }

    void framesAreNamedByTheirOwnCaptions() {
        MainWindow window(dialogs);
        QStringList frames;
        for (QAccessibleInterface* node : descendants(accessible(&window)))
            if (node->role() == QAccessible::Grouping) frames << node->text(QAccessible::Name);
        QCOMPARE(sorted(frames), sorted(kMainFrames));
    }

    void textBoxesAreNamedAsTheirLabelsRead() {
        MainWindow window(dialogs);
        int textBoxes = 0;
        for (QAccessibleInterface* node : descendants(accessible(&window))) {
            if (node->role() != QAccessible::EditableText || !node->state().focusable) continue;
            QCOMPARE(labelsOf(node).value(0), node->text(QAccessible::Name));
            ++textBoxes;
        }
        QCOMPARE(textBoxes, 4);  // sword, shield, bracelet, small keys
    }

    // Each combo box's text field, where a screen reader may find the focus once the caret moved
    // in it, is named as its box, in either window.
    void comboTextFieldsAreNamedAsTheirBoxes() {
        MainWindow window(dialogs);
        QList<QComboBox*> boxes = window.findChildren<QComboBox*>();
        boxes += window.itemEditor()->findChildren<QComboBox*>();
        QCOMPARE(boxes.size(), 14);
        for (QComboBox* box : boxes) {
            QVERIFY(!box->accessibleName().isEmpty());
            QAccessibleInterface* field = accessible(box->lineEdit());
            QCOMPARE(field->role(), QAccessible::EditableText);
            QCOMPARE(field->text(QAccessible::Name), box->accessibleName());
        }
        QCOMPARE(window.findChild<QComboBox*>("cmbA")->lineEdit()->accessibleName(),
                 QString("A Button Slot"));
    }

    // Frames, panels and windows hold controls and never take the focus themselves, in any
    // window: Tab goes from control to control.
    void noContainerIsATabStop() {
        MainWindow main(dialogs);
        AboutWindow about(&main);
        WalkthroughWindow walkthrough(dialogs, &main);
        const QList<QWidget*> windows{&main, main.itemEditor(), &about, &walkthrough};
        const QList<QAccessible::Role> containers{QAccessible::Grouping, QAccessible::Border,
                                                  QAccessible::Pane,     QAccessible::Window,
                                                  QAccessible::Dialog,   QAccessible::Client};
        for (QWidget* window : windows) {
            QVERIFY(!(window->focusPolicy() & Qt::TabFocus));
            int focusable = 0;
            for (QAccessibleInterface* node : descendants(accessible(window))) {
                if (!node->state().focusable) continue;
                ++focusable;
                QVERIFY2(!containers.contains(node->role()),
                         qPrintable(window->objectName() + ": " + node->object()->objectName()));
            }
            QVERIFY(focusable > 0);
        }
    }

    // The switch is one button, named by its frame; its caption, OFF or ON, is what it tells of
    // itself, and a screen reader is told the new state as it turns.
    void theEndingSwitchIsNamedWithItsState_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("caption");
        QTest::newRow("off") << 0 << "OFF";
        QTest::newRow("on") << 1 << "ON";
        QTest::newRow("off again") << 2 << "OFF";
    }
    void theEndingSwitchIsNamedWithItsState() {
        QFETCH(int, clicks);
        QFETCH(QString, caption);
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* button = window.findChild<QPushButton*>("Command1");
        for (int i = 0; i < clicks; ++i) QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), caption);  // on screen, as ever
        QAccessibleInterface* node = accessible(button);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Name), QString("See Ending Sequence"));
        QCOMPARE(node->text(QAccessible::Description), caption);
        QVERIFY(!node->state().checkable);  // not a check box, ticked or not
        if (clicks > 0) {                   // the turn is announced, once
            auto* spot = window.findChild<QWidget*>("announcement");
            QTRY_VERIFY_WITH_TIMEOUT(spot && spot->isVisible(), 3000);
            QCOMPARE(spot->accessibleName(), caption);
        }
    }

    // The gem is heard with the amount shown beside it.
    void theRupeesAreHeardWithTheirAmount() {
        MainWindow window(dialogs);
        auto* gem = window.findChild<QWidget*>("Picture1");
        QCOMPARE(accessible(gem)->text(QAccessible::Name), QString("Rupees, 0"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* maxRupees = window.findChild<QCheckBox*>("chkRupees");
        QTest::mouseClick(maxRupees, Qt::LeftButton);
        QCOMPARE(accessible(gem)->text(QAccessible::Name), QString("Rupees, 999"));
        QTest::mouseClick(maxRupees, Qt::LeftButton);
        QCOMPARE(accessible(gem)->text(QAccessible::Name), QString("Rupees, 0"));
    }

    // About's words come with the picture that has the focus as the window opens.
    void aboutIsHeardAsItOpens() {
        AboutWindow about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Picture1"));
        QCOMPARE(accessible(QApplication::focusWidget())->text(QAccessible::Description),
                 QString("Morvane, Created by Brenwick (brenwick@example.net)"));
    }
};

MORVANE_TEST_MAIN(ScreenReaderNamesTest)
#include "screen_reader_names_test.moc"
