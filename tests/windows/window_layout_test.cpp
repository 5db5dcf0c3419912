// The four windows stand as designed: places, sizes, captions, lists, focus order, flags.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include "window_test_support.hpp"
#include "windows/common/control_table.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/items/item_editor_layout.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_layout.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

// Every control of a table sits at its place, in its container, with its caption.
void checkControls(QWidget* window, std::span<const ControlPlan> table) {
    for (const ControlPlan& plan : table) {
        const QString name = QString::fromUtf8(plan.name);
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        const int height = plan.kind == Kind::HorizontalLine ? 1 : pixels(plan.height);
        QCOMPARE(control->geometry(),
                 QRect(pixels(plan.left), pixels(plan.top), pixels(plan.width), height));
        if (plan.container) QCOMPARE(control->parentWidget()->objectName(), QString(plan.container));
        const QString caption = QString::fromUtf8(plan.text ? plan.text : "");
        if (auto* label = qobject_cast<QLabel*>(control); label && plan.text) QCOMPARE(label->text(), caption);
        if (auto* box = qobject_cast<QAbstractButton*>(control)) QCOMPARE(box->text(), caption);
        if (auto* frame = qobject_cast<QGroupBox*>(control)) QCOMPARE(frame->title(), caption);
        if (auto* combo = qobject_cast<QComboBox*>(control)) QCOMPARE(combo->currentText(), caption);
    }
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return "(none)";
    if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus->objectName();
}

// Tabs through a shown window from its first control and gives the names in focus order.
QStringList tabOrder(QWidget* window, QWidget* first, int steps) {
    first->setFocus(Qt::TabFocusReason);
    QStringList names{focusName()};
    for (int i = 1; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << focusName();
    }
    Q_UNUSED(window);
    return names;
}

QStringList entries(QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}

const QStringList kHeldItems{"Nothing", "Sword",   "Bombs",   "Power Bracelet", "Shield",
                             "Bow",     "Hookshot", "Wand",   "Boots",          "Ocarina",
                             "Feather", "Shovel",  "Magic Powder", "Boomerang"};

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;

private slots:
    void mainWindowStandsAsDesigned() {
        MainWindow window(dialogs);
        checkControls(&window, mainWindowControls());
        QCOMPARE(window.objectName(), QString("Form1"));
        QCOMPARE(window.windowTitle(), QString("Morvane"));
        QCOMPARE(window.centralWidget()->size(), QSize(633, 314));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.windowIcon().isNull());

        // A control of each frame at its place in pixels, worked out by hand from the design.
        const std::pair<const char*, QRect> places[] = {
            {"cmbA", {80, 24, 97, 21}},          {"Frame5", {192, 0, 209, 105}},
            {"chkSpecPotion", {8, 80, 193, 17}}, {"Label4", {184, 80, 33, 17}},
            {"chkDrum", {8, 184, 185, 17}},      {"txtBracelet", {96, 72, 17, 19}},
            {"Line1", {8, 104, 112, 1}},         {"txtSmallKeys", {80, 184, 17, 19}},
            {"chkBird", {8, 72, 89, 13}},        {"Frame8", {8, 152, 129, 49}},
            {"Command1", {32, 16, 65, 25}},      {"Frame7", {488, 104, 145, 209}}};
        for (const auto& [name, place] : places)
            QCOMPARE(window.findChild<QWidget*>(name)->geometry(), place);

        // Hearts fill two rows from the right.
        QCOMPARE(window.findChild<QWidget*>("picHeart(6)")->geometry(), QRect(104, 8, 17, 17));
        QCOMPARE(window.findChild<QWidget*>("picHeart(7)")->geometry(), QRect(200, 24, 17, 17));
        QCOMPARE(window.findChild<QWidget*>("picHeart(13)")->geometry(), QRect(104, 24, 17, 17));

        QCOMPARE(entries(window.findChild<QComboBox*>("cmbA")), kHeldItems);
        QCOMPARE(entries(window.findChild<QComboBox*>("cmbB")), kHeldItems);
        QCOMPARE(entries(window.findChild<QComboBox*>("cmbTunic")),
                 QStringList({"Green Tunic", "Blue Tunic", "Red Tunic"}));
    }

    void mainWindowBoxesOutsideMiscHaveTheirBoxOnTheRight() {
        MainWindow window(dialogs);
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
            const bool inMisc = box->parentWidget()->objectName() == "Frame7";
            QCOMPARE(box->layoutDirection(), inMisc ? Qt::LeftToRight : Qt::RightToLeft);
        }
        QCOMPARE(window.findChildren<QCheckBox*>().size(), 26);
    }

    void mainWindowMenus() {
        MainWindow window(dialogs);
        QStringList top;
        for (QAction* action : window.menuBar()->actions()) top << action->text();
        QCOMPARE(top, QStringList({"&File", "&Editors", "&About"}));
        QVERIFY(!window.menuBar()->actions().at(2)->menu());  // About is a command, not a menu

        auto* file = window.findChild<QMenu*>("mnuFile");
        QStringList items;
        for (QAction* action : file->actions())
            items << (action->isSeparator() ? "-" : action->text() + " " + action->shortcut().toString());
        QCOMPARE(items, QStringList({"&Open Ctrl+O", "&Save Ctrl+S", "-", "&Exit Ctrl+Q"}));
        QCOMPARE(window.findChild<QMenu*>("mnuEditors")->actions().at(0)->text(), QString("&Item Editor"));
    }

    void mainWindowFileDialog() {
        MainWindow window(dialogs);
        QFileDialog& cd = window.openDialog();
        QCOMPARE(cd.windowTitle(), QString("Open Tavrel Rew Save State"));
        QCOMPARE(cd.nameFilters(), QStringList({"REW Save States (*.st*)"}));
        QVERIFY(cd.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(&window.openDialog(), &cd);  // one dialog for the whole run
    }

    void mainWindowTabOrder() {
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList expected{
            "cmbA",       "cmbB",        "chkCello",     "chkHorn",       "chkBell",
            "chkHarp",    "chkMarima",   "chkTriangle",  "chkOrgan",      "chkDrum",
            "chkRupees",  "chkHearts",   "txtSword",     "txtShield",     "txtBracelet",
            "chkArrows",  "chkBombs",    "chkMagPwdr",   "chkOcarina",    "chkMap",
            "chkCompass", "chkBeak",     "chkNightKey",  "txtSmallKeys",  "chkSpecPotion",
            "chkFlippers", "cmbTunic",   "chkTail",      "chkFace",       "chkAngler",
            "chkBird",    "chkLeaves",   "chkShells",    "Command1",      "picHeart(0)",
            "picHeart(1)", "picHeart(2)", "Picture1",    "cmbA"};
        QCOMPARE(tabOrder(&window, window.findChild<QWidget*>("cmbA"), int(expected.size())), expected);
    }

    void itemEditorStandsAsDesigned() {
        QWidget owner;
        ItemEditorWindow window(&owner);
        checkControls(&window, itemEditorControls());
        QCOMPARE(window.objectName(), QString("Form2"));
        QCOMPARE(window.windowTitle(), QString("Item Editor"));
        QCOMPARE(window.size(), QSize(337, 225));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(window.windowIcon().availableSizes().value(0), QSize(16, 16));
        QCOMPARE(window.findChild<QLabel*>("Label1")->font().pointSize(), 24);
        for (auto* combo : window.Combo1) QCOMPARE(entries(combo), kHeldItems);
        QCOMPARE(entries(window.cmbTrade),
                 QStringList({"Nothing", "Yoshi Doll", "Ribbon", "Dog Food", "Banana", "Stick",
                              "Honeycomb", "Pineapple", "Hibicus", "Letter", "Broom", "Hook",
                              "Necklace", "Scale", "Mirror"}));
        QCOMPARE(window.findChild<QWidget*>("Label13")->geometry(), QRect(176, 152, 57, 17));
        QCOMPARE(window.cmbTrade->geometry(), QRect(152, 192, 105, 21));
        // Position 5 sits beside its label, in the left column.
        QCOMPARE(window.Combo1[4]->geometry().topLeft(), QPoint(64, 152));
        QCOMPARE(window.Combo1[9]->geometry().topLeft(), QPoint(232, 152));

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList expected{"Picture1",  "Combo1(9)", "Combo1(8)", "Combo1(7)",
                                   "Combo1(6)", "Combo1(5)", "Combo1(4)", "Combo1(3)",
                                   "Combo1(2)", "Combo1(1)", "Combo1(0)", "cmbTrade", "Picture1"};
        QCOMPARE(tabOrder(&window, window.findChild<QWidget*>("Picture1"), int(expected.size())), expected);
    }

    void aboutWindowStandsAsDesigned() {
        QWidget owner;
        AboutWindow window(&owner);
        checkControls(&window, aboutWindowControls());
        QCOMPARE(window.objectName(), QString("Form3"));
        QCOMPARE(window.windowTitle(), QString("About Morvane"));
        QCOMPARE(window.size(), QSize(266, 193));
        QCOMPARE(window.findChild<QWidget*>("Frame1")->geometry(), QRect(72, 64, 169, 81));
        QCOMPARE(window.findChild<QWidget*>("Command1")->geometry(), QRect(192, 160, 65, 25));
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QString contact = window.findChild<QLabel*>("Label3")->text();
        QVERIFY(contact.startsWith('(') && contact.endsWith(')') && contact.contains('@'));
        QCOMPARE(window.findChild<QLabel*>("Label1")->font().pointSize(), 24);

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(focusName(), QString("Picture1"));
        QCOMPARE(tabOrder(&window, window.findChild<QWidget*>("Picture1"), 3),
                 QStringList({"Picture1", "Command1", "Picture1"}));
    }

    void walkthroughWindowStandsAsDesigned() {
        QWidget owner;
        WalkthroughWindow window(dialogs, &owner);
        checkControls(&window, walkthroughWindowControls());
        QCOMPARE(window.objectName(), QString("Form4"));
        QCOMPARE(window.windowTitle(), QString("Golden Leaves to Slime Key Walkthrough Snipplet"));
        QCOMPARE(window.size(), QSize(345, 186));
        QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(window.windowIcon().isNull());
        auto* text = window.findChild<QPlainTextEdit*>("Text1");
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(text->toPlainText().contains("Slime Key"));
    }

    void captionsAndLabelsHaveAccessibleNames() {
        MainWindow window(dialogs);
        const std::pair<const char*, const char*> names[] = {
            {"cmbA", "A Button Slot"},   {"cmbB", "B Button Slot"},   {"cmbTunic", "Tunic"},
            {"txtSword", "Sword Level"}, {"txtShield", "Shield Level"}, {"txtBracelet", "Bracelet Level"},
            {"txtSmallKeys", "Small Keys"}, {"Command1", "Ending Sequence"}, {"picHeart(0)", "Heart 1"},
            {"picHeart(13)", "Heart 14"}, {"Picture1", "Rupees"}};
        for (const auto& [control, name] : names)
            QCOMPARE(window.findChild<QWidget*>(control)->accessibleName(), QString(name));
        QCOMPARE(window.itemEditor()->Combo1[9]->accessibleName(), QString("Position 10"));
        QCOMPARE(window.itemEditor()->cmbTrade->accessibleName(), QString("Trade Item"));
        QCOMPARE(window.findChild<QLabel*>("Label2")->buddy(), window.findChild<QWidget*>("cmbA"));
    }

    void captionsFitTheirControls() {
        MainWindow window(dialogs);
        for (QAbstractButton* box : window.findChildren<QCheckBox*>()) {
            const int boxWidth = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                                 box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
            const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
            QVERIFY2(boxWidth + textWidth <= box->width(),
                     qPrintable(QString("%1: %2 + %3 > %4").arg(box->objectName()).arg(boxWidth).arg(textWidth).arg(box->width())));
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
    }
};

MORVANE_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
