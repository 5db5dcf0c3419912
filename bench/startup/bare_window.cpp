// SPDX-License-Identifier: MIT
// A bare Qt Widgets main window of about the editor's size, holding widgets of the same kinds
// (menus, group boxes, check boxes, editable combo boxes, line edits, a button, a label) and
// nothing else: no resources, no files, no state. Start-up time and memory of the editor are
// compared with this.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QComboBox* editableCombo(const QStringList& entries) {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems(entries);
    return combo;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Window"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Save"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    QMenu* tools = window.menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Second Window"));

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);

    auto* picks = new QGroupBox(QStringLiteral("Choices"));
    auto* pickGrid = new QGridLayout(picks);
    const QStringList entries{QStringLiteral("First"), QStringLiteral("Second"),
                              QStringLiteral("Third"), QStringLiteral("Fourth")};
    pickGrid->addWidget(new QLabel(QStringLiteral("Left")), 0, 0);
    pickGrid->addWidget(editableCombo(entries), 0, 1);
    pickGrid->addWidget(new QLabel(QStringLiteral("Right")), 1, 0);
    pickGrid->addWidget(editableCombo(entries), 1, 1);
    auto* first = new QLineEdit;
    first->setMaxLength(1);
    auto* second = new QLineEdit;
    second->setMaxLength(1);
    pickGrid->addWidget(first, 2, 0);
    pickGrid->addWidget(second, 2, 1);
    columns->addWidget(picks);

    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* optionList = new QVBoxLayout(options);
    for (const char* caption : {"Option One", "Option Two", "Option Three", "Option Four"})
        optionList->addWidget(new QCheckBox(QString::fromLatin1(caption)));
    columns->addWidget(options);

    auto* extra = new QGroupBox(QStringLiteral("Switch"));
    auto* extraList = new QVBoxLayout(extra);
    auto* button = new QPushButton(QStringLiteral("OFF"));
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        button->setText(button->text() == QLatin1String("OFF") ? QStringLiteral("ON")
                                                               : QStringLiteral("OFF"));
    });
    extraList->addWidget(button);
    extraList->addWidget(new QLabel(QStringLiteral("0")));
    columns->addWidget(extra);

    central->setFixedSize(633, 314);  // the editor's client area, below the menu bar
    window.setCentralWidget(central);
    window.setFixedSize(window.sizeHint());
    window.show();
    return app.exec();
}
