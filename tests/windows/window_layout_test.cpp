// SPDX-License-Identifier: MIT
// The four windows stand as designed: places, sizes, captions, lists, focus order, flags.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "facts/design_facts.hpp"
#include "window_test_support.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

// Builds the QString from the view's pointer and length, so a view needs no terminating null and
// nothing past its size is read.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the design list's order, since it is compared whole against a combo box's entries; an
// empty span gives an empty list.
QStringList qTexts(std::span<const std::string_view> texts) {
    QStringList list;
    for (std::string_view text : texts) list << qText(text);
    return list;
}

// Reads the entries by index, so both their order and their count take part in the comparison with
// the design list.
QStringList entries(QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}

// Whether a widget is what the design calls this kind of control.
bool isKind(QWidget* control, facts::Kind kind) {
    using facts::Kind;
    // Both casts are taken because a QLabel is itself a QFrame: the Panel case has to exclude
    // labels explicitly, while the Line case accepts any frame drawn as a horizontal line.
    const auto* label = qobject_cast<QLabel*>(control);
    const auto* frame = qobject_cast<QFrame*>(control);
    switch (kind) {
    case Kind::Frame: return qobject_cast<QGroupBox*>(control);
    // Label and CenteredLabel differ only by alignment flag, AlignLeft against AlignHCenter, so a
    // label carrying both flags would pass either kind.
    case Kind::Label: return label && (label->alignment() & Qt::AlignLeft);
    case Kind::CenteredLabel: return label && (label->alignment() & Qt::AlignHCenter);
    case Kind::CheckBox: return qobject_cast<QCheckBox*>(control);
    case Kind::ComboBox:
        // Only an editable combo box counts, so a plain drop-down list fails. The static_cast runs
        // only after the qobject_cast has succeeded, because && stops at the first false.
        return qobject_cast<QComboBox*>(control) && static_cast<QComboBox*>(control)->isEditable();
    case Kind::TextBox: return qobject_cast<QLineEdit*>(control);
    case Kind::Button: return qobject_cast<QPushButton*>(control);
    // A picture is any label showing no text; its pixmap is not looked at.
    case Kind::Picture: return label && label->text().isEmpty();
    case Kind::Panel:
        return frame && !label && frame->frameShape() == QFrame::Panel &&
               frame->frameShadow() == QFrame::Sunken;
    // The line's thickness is not read here: checkWindow expects every Line to stand one pixel
    // tall.
    case Kind::Line: return frame && frame->frameShape() == QFrame::HLine;
    case Kind::TextArea: return qobject_cast<QPlainTextEdit*>(control);
    }
    // Reached only when `kind` holds a value outside the enumerators handled above.
    return false;
}

// The caption or text a control shows, by its kind.
QString shownText(QWidget* control) {
    // The order of the casts matters: a group box gives its title, and check boxes and push
    // buttons both go through QAbstractButton. A combo box gives its current text, not its list.
    // Any other widget gives an empty string, so a design text set on it fails.
    if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    return {};
}

// Every control of the design stands in `client` as designed: kind, container, place and size
// in pixels, caption or initial text, list entries. `client` is the window's client area.
void checkWindow(QWidget* window, QWidget* client, const facts::Window& design) {
    QCOMPARE(window->objectName(), qText(design.name));
    QCOMPARE(window->windowTitle(), qText(design.caption));
    // The client area is measured, not the window, because the window may add a menu bar or other
    // parts around it.
    QCOMPARE(client->size(), QSize(design.clientWidth, design.clientHeight));
    for (const facts::Control& plan : design.controls) {
        const QString name = qText(plan.name);
        // findChild searches the whole tree, so controls inside frames are found from the client
        // area; whether they sit in the right container is checked just below.
        auto* control = client->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name + ": missing"));
        QVERIFY2(isKind(control, plan.kind),
                 qPrintable(name + ": not the designed kind of control"));
        QWidget* parent = control->parentWidget();
        // A null container means the control must sit directly on the client area. Otherwise the
        // parent's objectName is compared by text with the designed container name.
        if (plan.container)
            QVERIFY2(parent->objectName() == plan.container,
                     qPrintable(name + ": in " + parent->objectName()));
        else QVERIFY2(parent == client, qPrintable(name + ": not on the client area"));
        // A Line is expected to be one pixel tall whatever height the design records: a line
        // designed at 100 by 2 must stand at 100x1.
        const QRect place(plan.left, plan.top, plan.width,
                          plan.kind == facts::Kind::Line ? 1 : plan.height);
        // geometry() is relative to the parent, so the designed place is read in the container's
        // coordinates when the control sits in a frame.
        QVERIFY2(control->geometry() == place,
                 qPrintable(QString("%1: at %2,%3 %4x%5, designed %6,%7 %8x%9")
                                .arg(name)
                                .arg(control->x())
                                .arg(control->y())
                                .arg(control->width())
                                .arg(control->height())
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())));
        // The text is checked only when the design gives one; with a null text, whatever the
        // control shows is accepted.
        if (plan.text)
            QVERIFY2(shownText(control) == QString::fromUtf8(plan.text),
                     qPrintable(QString("%1: shows \"%2\", designed \"%3\"")
                                    .arg(name, shownText(control), plan.text)));
        // Every combo box is checked, so an empty design list demands a box with no entries.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            QVERIFY2(entries(combo) == qTexts(plan.list),
                     qPrintable(name + ": list entries differ"));
    }
}

// An editable combo box hands its focus to its inner line edit, so that child is replaced by the
// combo box, whose name is the one the design knows. Gives "(none)" when nothing has focus.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return "(none)";
    if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus->objectName();
}

// Tabs through a shown window from its first control and gives the names in focus order.
QStringList tabOrder(QWidget* first, int steps) {
    // The returned list holds the first control plus one name for each of the following steps - 1
    // Tab presses, so `steps` counts names, not presses.
    first->setFocus(Qt::TabFocusReason);
    QStringList names{focusName()};
    for (int i = 1; i < steps; ++i) {
        // Each Tab goes to whatever holds the focus at that moment, so the walk follows the
        // window's real focus chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << focusName();
    }
    return names;
}

// The designed focus order: the controls that take focus, visible ones only, by ascending tab
// index; Tab from the last goes back to the first.
QStringList designedTabOrder(QWidget* client, const facts::Window& design) {
    using facts::Kind;
    // These pointers point into design.controls, which lives on after this function returns.
    std::vector<const facts::Control*> focusable;
    for (const facts::Control& plan : design.controls) {
        // No container takes the focus, neither a frame nor a panel.
        const bool takesFocus = plan.kind != Kind::Frame && plan.kind != Kind::Panel &&
                                plan.kind != Kind::Label && plan.kind != Kind::CenteredLabel &&
                                plan.kind != Kind::Line;
        // isVisible reads the live widget, so the window must already be shown: in a window that
        // is not shown, every control reports false. It also relies on each designed control
        // existing, as checkWindow asserts.
        if (takesFocus && client->findChild<QWidget*>(qText(plan.name))->isVisible())
            focusable.push_back(&plan);
    }
    // stable_sort keeps the design's order among controls that share a tab index.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    QStringList names;
    for (const facts::Control* plan : focusable) names << qText(plan->name);
    // The first name is added again to stand for Tab wrapping around: controls A, B, C give A, B,
    // C, A, and tabOrder then takes four names with three presses.
    if (!names.isEmpty()) names << names.front();
    return names;
}

void checkTabOrder(QWidget* client, const facts::Window& design) {
    const QStringList expected = designedTabOrder(client, design);
    auto* first = client->findChild<QWidget*>(expected.front());
    QCOMPARE(tabOrder(first, int(expected.size())), expected);
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;

private slots:
    void mainWindowStandsAsDesigned() {
        MainWindow window(dialogs);
        checkWindow(&window, window.centralWidget(), facts::kMainWindow);
        // Equal minimum and maximum sizes leave the user no way to resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.windowIcon().isNull());
    }

    void mainWindowBoxesOutsideMiscHaveTheirBoxOnTheRight() {
        MainWindow window(dialogs);
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
            // Only boxes placed directly in Frame7 draw left to right. All others use RightToLeft,
            // which puts the tick box to the right of its caption.
            const bool inMisc = box->parentWidget()->objectName() == "Frame7";
            QCOMPARE(box->layoutDirection(), inMisc ? Qt::LeftToRight : Qt::RightToLeft);
        }
        // The count shows that the loop above saw every check box and that none is missing.
        QCOMPARE(window.findChildren<QCheckBox*>().size(), 26);
    }

    void mainWindowMenus() {
        MainWindow window(dialogs);
        // Each menu as designed, in its place: the menu bar's entries and each menu's items.
        const auto designed = [](std::string_view menu) {
            QStringList items;
            for (const facts::MenuItem& item : facts::kMenus)
                if (item.menu == menu)
                    items << qText(item.name) + " " + qText(item.caption) + " " +
                                 qText(item.shortcut);
            return items;
        };
        const auto shown = [](const QList<QAction*>& actions) {
            QStringList items;
            for (QAction* action : actions) {
                // An entry that opens a submenu is named by that menu's object name. A separator
                // shows "-". An action with no shortcut gives an empty string, matching a design
                // item whose shortcut is empty.
                const QString name =
                    action->menu() ? action->menu()->objectName() : action->objectName();
                items << name + " " + (action->isSeparator() ? "-" : action->text()) + " " +
                             action->shortcut().toString();
            }
            return items;
        };
        QCOMPARE(shown(window.menuBar()->actions()), designed(""));
        // The third entry of the menu bar is checked on its own, because it must carry no menu.
        QVERIFY(!window.menuBar()->actions().at(2)->menu());  // About is a command, not a menu
        for (const char* menu : {"mnuFile", "mnuEditors"})
            QCOMPARE(shown(window.findChild<QMenu*>(menu)->actions()), designed(menu));
    }

    void mainWindowFileDialog() {
        MainWindow window(dialogs);
        // The scripted dialogs count each run; one Open must run the dialog exactly once.
        window.mnuLoad_Click();  // Cancel
        QCOMPARE(dialogs.dialogRuns, 1);
        // Made for each Open and gone after it, so that nothing of it watches folders.
        QVERIFY(window.findChildren<QFileDialog*>().isEmpty());

        // The dialog is built directly, so its settings can be read without running it.
        OpenStateDialog cd(&window);
        QCOMPARE(cd.objectName(), QString("cd"));
        QCOMPARE(cd.windowTitle(), qText(facts::kOpenDialogTitle));
        QCOMPARE(cd.nameFilters(), QStringList({qText(facts::kOpenDialogFilter)}));
        QVERIFY(
            !cd.testOption(QFileDialog::DontUseNativeDialog));  // a platform theme may supply it
        QVERIFY(isQtFileDialog(cd));  // offscreen offers none: Qt's own, with the plain icons
        QVERIFY(dynamic_cast<const PlainIconProvider*>(cd.iconProvider()));
    }

    void mainWindowTabOrder() {
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Walks the whole designed order, including the wrap back to the start.
        checkTabOrder(window.centralWidget(), facts::kMainWindow);
        // The hidden hearts are skipped: Command1, the three hearts shown, the gem, and round.
        QCOMPARE(designedTabOrder(window.centralWidget(), facts::kMainWindow).mid(33),
                 QStringList({"Command1", "picHeart(0)", "picHeart(1)", "picHeart(2)", "Picture1",
                              "cmbA"}));
    }

    void itemEditorStandsAsDesigned() {
        QWidget owner;
        ItemEditorWindow window(&owner);
        // The client area is found as Picture1's parent, because the design gives no name for it.
        auto* client = window.findChild<QWidget*>("Picture1")->parentWidget();
        checkWindow(&window, client, facts::kItemEditorWindow);
        QCOMPARE(window.size(), client->size());
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // value(0) gives an empty QSize when the icon has no sizes at all, so a missing icon fails
        // this comparison instead of indexing past the end.
        QCOMPARE(window.windowIcon().availableSizes().value(0), QSize(16, 16));
        QCOMPARE(window.findChild<QLabel*>("Label1")->font().pointSize(), 24);

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Checked before any Tab is pressed, so this is where the focus lands when the editor
        // first opens.
        QCOMPARE(focusName(), QString("Combo1(9)"));  // the first box, Position 10
        checkTabOrder(client, facts::kItemEditorWindow);
    }

    void aboutWindowStandsAsDesigned() {
        QWidget owner;
        AboutWindow window(&owner);
        auto* client = window.findChild<QWidget*>("Picture1")->parentWidget();
        checkWindow(&window, client, facts::kAboutWindow);
        QCOMPARE(window.size(), client->size());
        QVERIFY(!(window.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QString contact = window.findChild<QLabel*>("Label3")->text();
        // Only the shape of the contact text is checked: it must be in parentheses and contain an
        // @.
        QVERIFY(contact.startsWith('(') && contact.endsWith(')') && contact.contains('@'));
        QCOMPARE(window.findChild<QLabel*>("Label1")->font().pointSize(), 24);

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(focusName(), QString("Picture1"));
        checkTabOrder(client, facts::kAboutWindow);
    }

    void walkthroughWindowStandsAsDesigned() {
        QWidget owner;
        WalkthroughWindow window(dialogs, &owner);
        auto* text = window.findChild<QPlainTextEdit*>("Text1");
        checkWindow(&window, text->parentWidget(), facts::kWalkthroughWindow);
        QCOMPARE(window.size(), text->parentWidget()->size());
        // The mask keeps only the window-type bits, so the other hints do not affect this
        // comparison with Qt::Tool.
        QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(window.windowIcon().isNull());
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(text->toPlainText().contains("Slime Key"));
    }

    void captionsAndLabelsHaveAccessibleNames() {
        MainWindow window(dialogs);
        // Each value control with a label beside it is named by that label, in either window.
        const auto designedLabel = [](const facts::ValueControl& value) -> const facts::Control* {
            // Takes the first designed label in either window whose text equals the value's label
            // text.
            for (const facts::Window* design : {&facts::kMainWindow, &facts::kItemEditorWindow})
                for (const facts::Control& plan : design->controls)
                    if (plan.kind == facts::Kind::Label && plan.text && value.label == plan.text)
                        return &plan;
            return nullptr;
        };
        int labelled = 0;
        for (const facts::ValueControl& value : facts::kValueControls) {
            const facts::Control* label = designedLabel(value);
            if (!label) continue;  // the tunic box: its frame's caption names it
            const QString name = qText(value.name);
            QWidget* control = window.centralWidget()->findChild<QWidget*>(name);
            // Value controls of the item editor are not under the main window's central widget, so
            // the editor is searched next.
            if (!control) control = window.itemEditor()->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(control->accessibleName(), QString::fromUtf8(label->text));
            ++labelled;
        }
        // The count shows that the loop reached every labelled value control and skipped no more
        // than intended.
        QCOMPARE(labelled, 17);
        const std::pair<const char*, const char*> names[] = {
            {"picHeart(0)", "Heart 1"}, {"picHeart(13)", "Heart 14"}, {"Picture1", "Rupees, 0"}};
        for (const auto& [control, name] : names)
            QCOMPARE(window.centralWidget()->findChild<QWidget*>(control)->accessibleName(),
                     QString(name));
        // The buddy lets the label's mnemonic move the focus to cmbA.
        QCOMPARE(window.findChild<QLabel*>("Label2")->buddy(), window.findChild<QWidget*>("cmbA"));
    }

    void captionsFitTheirControls() {
        MainWindow window(dialogs);
        for (QAbstractButton* box : window.findChildren<QCheckBox*>()) {
            // Indicator width plus label spacing is the room taken before the caption begins. With
            // a 13 pixel indicator and 4 pixel spacing on a 100 pixel box, 83 pixels are left for
            // the text.
            const int boxWidth =
                box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
            const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
            QVERIFY2(boxWidth + textWidth <= box->width(), qPrintable(QString("%1: %2 + %3 > %4")
                                                                          .arg(box->objectName())
                                                                          .arg(boxWidth)
                                                                          .arg(textWidth)
                                                                          .arg(box->width())));
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            // Labels with no text are pictures, so they have no caption to fit.
            if (label->text().isEmpty()) continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
    }
};

MORVANE_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
