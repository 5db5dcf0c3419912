// SPDX-License-Identifier: MIT
// What the editor's style draws, read back from the pixels of real windows: lines that stand
// out from the window on a light and a dark palette, pictures that show their focus, and the
// standard icons that message boxes share.

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <cmath>
#include <functional>
#include <memory>

#include "window_test_support.hpp"
#include "windows/info/about_window.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

namespace {

// WCAG 2.1's relative luminance and contrast ratio.
double luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Adwaita's dark palette as Qt's GTK platform theme gives it (GTK_THEME=Adwaita:dark).
QPalette adwaitaDark() {
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::WindowText, QColor(240, 240, 240)},
        {QPalette::Button, QColor(50, 50, 50)},
        {QPalette::Light, QColor(75, 75, 75)},
        {QPalette::Midlight, QColor(42, 42, 42)},
        {QPalette::Dark, QColor(33, 33, 33)},
        {QPalette::Mid, QColor(38, 38, 38)},
        {QPalette::Text, QColor(240, 240, 240)},
        {QPalette::ButtonText, QColor(240, 240, 240)},
        {QPalette::Base, QColor(36, 36, 36)},
        {QPalette::Window, QColor(50, 50, 50)},
        {QPalette::Shadow, QColor(25, 25, 25)},
        {QPalette::Highlight, QColor(48, 140, 198)},
    };
    for (const auto& [role, colour] : roles) dark.setColor(role, colour);
    return dark;
}

// The weakest of the four sides of `square` in `image` against the pixel at `background`.
double weakestSide(const QImage& image, const QRect& square, QPoint background) {
    const QPoint sides[] = {{square.left(), square.center().y()},
                            {square.right(), square.center().y()},
                            {square.center().x(), square.top()},
                            {square.center().x(), square.bottom()}};
    double weakest = 21;
    for (const QPoint& side : sides)
        weakest = std::min(weakest, contrast(image.pixel(side), image.pixel(background)));
    return weakest;
}

}  // namespace

class EditorLookTest : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    QWidget owner;

    using Make = std::function<std::unique_ptr<QWidget>()>;

private slots:
    // WCAG 2.1 asks 3:1 of a control's boundary against what surrounds it.
    void linesStandOutFromTheWindow_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::palette();
        QTest::newRow("dark") << adwaitaDark();
    }
    void linesStandOutFromTheWindow() {
        QFETCH(QPalette, palette);
        MainWindow window(dialogs);
        window.setPalette(palette);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        const auto inWindow = [&window](const QWidget* widget, QPoint point) {
            return widget->mapTo(&window, point);
        };

        // An unticked check box's outline, its box at the right end of the control.
        auto* box = window.findChild<QCheckBox*>("chkCello");
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect square(inWindow(box, indicator.topLeft()), indicator.size());
        const double outline =
            weakestSide(image, square, square.topLeft() + QPoint(-2, square.height() / 2));

        // The etched line down the left of a frame, against the window inside it.
        auto* frame = window.findChild<QGroupBox*>("Frame2");
        const QPoint line = inWindow(frame, QPoint(0, frame->height() / 2));
        const double frameLine = contrast(image.pixel(line), image.pixel(line + QPoint(4, 0)));

        // The left edge of a number box and of a list box, against the window beside them.
        double textBox = 21;
        for (const char* name : {"txtSword", "cmbA"}) {
            auto* box = window.findChild<QWidget*>(name);
            const QPoint edge = inWindow(box, QPoint(0, box->height() / 2));
            textBox =
                std::min(textBox, contrast(image.pixel(edge), image.pixel(edge - QPoint(2, 0))));
        }

        qInfo("check box outline %.2f:1, frame line %.2f:1, text box outline %.2f:1", outline,
              frameLine, textBox);
        QVERIFY2(outline >= 3, qPrintable(QString::number(outline)));
        QVERIFY2(frameLine >= 3, qPrintable(QString::number(frameLine)));
        QVERIFY2(textBox >= 3, qPrintable(QString::number(textBox)));
    }

    // Each picture box that takes the focus shows it, and shows it no more once it goes.
    void picturesShowTheirFocus_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("picture");
        const Make main = [this] { return std::make_unique<MainWindow>(dialogs); };
        QTest::newRow("main window heart") << main << "picHeart(0)";
        QTest::newRow("main window rupees") << main << "Picture1";
        QTest::newRow("about emblem")
            << Make([this] { return std::make_unique<AboutWindow>(&owner); }) << "Picture1";
    }
    void picturesShowTheirFocus() {
        QFETCH(Make, make);
        QFETCH(QString, picture);
        const std::unique_ptr<QWidget> window = make();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* box = window->findChild<QWidget*>(picture);
        QVERIFY(box && box->focusPolicy() == Qt::StrongFocus);
        const QRect looked = box->rect();
        const auto look = [box, &looked] { return box->grab(looked).toImage(); };

        // Tab away from the picture and back to it, as the user moves the focus.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!box->hasFocus());
        const QImage without = look();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_VERIFY(box->hasFocus());
        const QImage with = look();
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!box->hasFocus());
        QVERIFY2(with != without, "the focused picture looks as it does without the focus");
        QCOMPARE(look(), without);
    }

    // Every message box shows the very same icons: a new icon each time would leave its
    // pixmaps behind in QPixmapCache, a little more memory for every box shown.
    void messageBoxesShareTheirIcons_data() {
        QTest::addColumn<QStyle::StandardPixmap>("icon");
        QTest::newRow("OK button") << QStyle::SP_DialogOkButton;
        QTest::newRow("Yes button") << QStyle::SP_DialogYesButton;
        QTest::newRow("information") << QStyle::SP_MessageBoxInformation;
        QTest::newRow("warning") << QStyle::SP_MessageBoxWarning;
    }
    void messageBoxesShareTheirIcons() {
        QFETCH(QStyle::StandardPixmap, icon);
        QStyle* style = QApplication::style();
        const QIcon first = style->standardIcon(icon);
        QVERIFY(!first.isNull());
        QCOMPARE(style->standardIcon(icon).cacheKey(), first.cacheKey());
    }
};

MORVANE_TEST_MAIN(EditorLookTest)
#include "editor_look_test.moc"
