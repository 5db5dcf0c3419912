// SPDX-License-Identifier: MIT
// The editor's main window built the plain way: the same 67 controls at the same places, with
// the same captions, list entries, pictures, menus, font and focus order, made one by one with
// stock Qt widgets under plain Fusion; no control table, no proxy style, no derived widgets.
// Instructions to the first paint of the editor are compared with this
// (scripts/bench-startup-instructions); what the editor spends beyond it is its own overhead.
//
// Places and sizes are the design's, in pixels (twips / 15), from each container's corner.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <array>

namespace {

// Makes a captioned group box placed by absolute geometry in `parent`; nothing here uses layouts,
// so the rectangle given is exactly where and how large it appears, and the parent owns and
// deletes it.
QGroupBox* frame(QWidget* parent, const char* caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setGeometry(x, y, w, h);
    return box;
}

// Top-left alignment keeps the text at the designed top edge instead of centring it vertically in
// its box, which is what a QLabel does by default.
QLabel* label(QWidget* parent, const char* text, int x, int y, int w, int h) {
    auto* made = new QLabel(QString::fromUtf8(text), parent);
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    made->setGeometry(x, y, w, h);
    return made;
}

// The box is editable, but NoInsert keeps text typed and confirmed with Enter from being added as
// a new list entry, so the list stays exactly `entries`.
QComboBox* combo(QWidget* parent, const QStringList& entries, int x, int y, int w, int h) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);  // shows the first entry, as the editor does at start
    box->setGeometry(x, y, w, h);
    return box;
}

// `boxRight`: the box at the right end, its caption to its left.
QCheckBox* check(QWidget* parent, const char* caption, bool boxRight, int x, int y, int w, int h) {
    // Mirroring only this widget's layout direction moves the indicator to the right while the
    // text still reads left to right.
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    if (boxRight) box->setLayoutDirection(Qt::RightToLeft);
    box->setGeometry(x, y, w, h);
    return box;
}

// Only the corner is given; every one-character box has the same fixed 17 by 19 size.
QLineEdit* oneChar(QWidget* parent, int x, int y) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(x, y, 17, 19);
    return box;
}

// A one-pixel-high frame of style HLine and Plain, which draws as a single solid horizontal rule
// `w` pixels long.
QFrame* line(QWidget* parent, int x, int y, int w) {
    auto* made = new QFrame(parent);
    made->setFrameStyle(QFrame::HLine | QFrame::Plain);
    made->setLineWidth(1);
    made->setGeometry(x, y, w, 1);
    return made;
}

// StrongFocus lets the picture take keyboard focus by Tab and by click, so it can join the tab
// chain built in main; every picture is 17 by 17.
QLabel* picture(QWidget* parent, const QPixmap& pixmap, int x, int y) {
    auto* made = new QLabel(parent);
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    made->setFocusPolicy(Qt::StrongFocus);
    made->setPixmap(pixmap);
    made->setGeometry(x, y, 17, 17);
    return made;
}

}  // namespace

// The style and the application font are set before any widget exists, so every widget is created
// with them and the size hints used at the end come from this font.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font;
    // The families are tried in this order, and the SansSerif hint applies when none of them is
    // installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    QApplication::setFont(font);

    // CustomizeWindowHint with this explicit set of hints gives a title bar, system menu, minimize
    // and close buttons, and no maximize button.
    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Morvane"));
    window.setWindowIcon(QIcon(QStringLiteral(":/icon_main_32.png")));
    auto* client = new QWidget(&window);
    // A fixed client size makes the window's size hint this area plus the menu bar, which is what
    // setFixedSize uses at the end.
    client->setFixedSize(633, 314);
    window.setCentralWidget(client);

    // Both button-slot combos share this list of entries.
    const QStringList held{"Nothing", "Sword",    "Bombs",        "Power Bracelet", "Shield",
                           "Bow",     "Hookshot", "Wand",         "Boots",          "Ocarina",
                           "Feather", "Shovel",   "Magic Powder", "Boomerang"};
    // Loaded once and given to all 14 heart pictures.
    const QPixmap heart(QStringLiteral(":/heart.gif"));

    // Group boxes are children of `client` and controls are children of their group box, so each
    // position counts from that box's corner.
    QGroupBox* onHand = frame(client, "On Hand Items", 0, 0, 185, 105);
    QLabel* aLabel = label(onHand, "A Button Slot", 8, 24, 65, 17);
    QComboBox* cmbA = combo(onHand, held, 80, 24, 97, 21);
    QLabel* bLabel = label(onHand, "B Button Slot", 8, 64, 65, 17);
    QComboBox* cmbB = combo(onHand, held, 80, 64, 97, 21);

    QGroupBox* tunics = frame(client, "Tunics/Special Items", 192, 0, 209, 105);
    QComboBox* cmbTunic =
        combo(tunics, {"Green Tunic", "Blue Tunic", "Red Tunic"}, 24, 24, 161, 21);
    line(tunics, 8, 56, 192);
    QCheckBox* flippers = check(tunics, "Have Flippers", true, 8, 64, 193, 17);
    QCheckBox* potion = check(tunics, "Have Crazy Tracey's Special Potion", true, 8, 80, 193, 17);

    QGroupBox* hearts = frame(client, "Hearts/Rupees", 408, 0, 225, 105);
    QCheckBox* maxHearts = check(hearts, "Max Hearts", true, 16, 48, 137, 17);
    QCheckBox* maxRupees = check(hearts, "Max Rupees", true, 16, 64, 137, 17);
    QLabel* gem = picture(hearts, QPixmap(QStringLiteral(":/gem.gif")), 168, 80);
    // Its pointer is not kept: it gets no buddy and has no place in the focus order.
    label(hearts, "- 0", 184, 80, 33, 17);

    QGroupBox* instruments = frame(client, "Instruments", 0, 104, 201, 209);
    QCheckBox* cello = check(instruments, "Have Full Moon Cello", true, 8, 16, 185, 17);
    QCheckBox* horn = check(instruments, "Have Conch Horn", true, 8, 40, 185, 17);
    QCheckBox* bell = check(instruments, "Have Sea Lily Bell", true, 8, 64, 185, 17);
    QCheckBox* harp = check(instruments, "Have Surf Harp", true, 8, 88, 185, 17);
    QCheckBox* marima = check(instruments, "Have Wind Marima", true, 8, 112, 185, 17);
    QCheckBox* triangle = check(instruments, "Have Coral Triangle", true, 8, 136, 185, 17);
    QCheckBox* organ = check(instruments, "Have Organ of Evening Calm", true, 8, 160, 185, 17);
    QCheckBox* drum = check(instruments, "Have Thunder Drum", true, 8, 184, 185, 17);

    QGroupBox* levels = frame(client, "Levels/Quantities", 208, 104, 129, 209);
    QLabel* swordLabel = label(levels, "Sword Level", 16, 24, 65, 17);
    QLineEdit* sword = oneChar(levels, 96, 24);
    QLabel* shieldLabel = label(levels, "Shield Level", 16, 48, 65, 17);
    QLineEdit* shield = oneChar(levels, 96, 48);
    QLabel* braceletLabel = label(levels, "Bracelet Level", 16, 72, 73, 17);
    QLineEdit* bracelet = oneChar(levels, 96, 72);
    line(levels, 8, 104, 112);
    QCheckBox* arrows = check(levels, "Max Arrows", true, 8, 112, 113, 17);
    QCheckBox* bombs = check(levels, "Max Bombs", true, 8, 136, 113, 17);
    QCheckBox* powder = check(levels, "Max Magic Powder", true, 8, 160, 113, 17);
    QCheckBox* ocarina = check(levels, "Max Ocarina Songs", true, 8, 184, 113, 17);

    QGroupBox* dungeon = frame(client, "Dungeon Only Items", 344, 104, 137, 209);
    QCheckBox* map = check(dungeon, "Have Map", true, 8, 16, 121, 17);
    QCheckBox* compass = check(dungeon, "Have Compass", true, 8, 56, 121, 17);
    QCheckBox* beak = check(dungeon, "Have Stone Beak", true, 8, 96, 121, 17);
    QCheckBox* nightKey = check(dungeon, "Have Nightmare Key", true, 8, 136, 121, 17);
    QLabel* keysLabel = label(dungeon, "Small Keys", 24, 184, 57, 17);
    QLineEdit* keys = oneChar(dungeon, 80, 184);

    QGroupBox* misc = frame(client, "Misc.", 488, 104, 145, 209);
    QCheckBox* tail = check(misc, "Have Tail Key", false, 8, 24, 97, 17);
    QCheckBox* angler = check(misc, "Have Angler Key", false, 8, 40, 105, 17);
    QCheckBox* face = check(misc, "Have Face Key", false, 8, 56, 97, 17);
    QCheckBox* bird = check(misc, "Have Bird Key", false, 8, 72, 89, 13);
    QCheckBox* leaves = check(misc, "Have Golden Leaves", false, 8, 104, 121, 17);
    QCheckBox* shells = check(misc, "Have Max Shells", false, 8, 120, 129, 17);
    // This group box sits inside `misc`, and the button's position counts from its corner.
    QGroupBox* ending = frame(misc, "See Ending Sequence", 8, 152, 129, 49);
    auto* endingSwitch = new QPushButton(QStringLiteral("OFF"), ending);
    // Prevents the button from becoming the default button when it gets focus.
    endingSwitch->setAutoDefault(false);
    endingSwitch->setGeometry(32, 16, 65, 25);

    // Two rows of seven from the right; the first three show at start.
    std::array<QLabel*, 14> heartPictures{};
    // i % 7 picks the column counting from the right and i < 7 picks the row: i = 0 lands at x
    // 200, y 8; i = 6 at x 104; i = 7 starts the second row again at x 200, y 24.
    for (int i = 0; i < 14; ++i) {
        heartPictures[i] = picture(hearts, heart, 200 - 16 * (i % 7), i < 7 ? 8 : 24);
        // The pictures show no text, so an accessible name such as "Heart 1" is the only way
        // assistive tools can tell them apart.
        heartPictures[i]->setAccessibleName(QStringLiteral("Heart %1").arg(i + 1));
    }
    gem->setAccessibleName(QStringLiteral("Rupees"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    // The shortcuts are Ctrl+O, Ctrl+S and Ctrl+Q; only Exit is tied to a slot.
    file->addAction(QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    file->addAction(QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &app,
                    &QApplication::quit);
    QMenu* editors = window.menuBar()->addMenu(QStringLiteral("&Editors"));
    editors->addAction(QStringLiteral("&Item Editor"));
    // About is a bare action placed directly on the menu bar, with no menu under it.
    window.menuBar()->addAction(QStringLiteral("&About"));

    // Each label gets the control beside it as its buddy.
    aLabel->setBuddy(cmbA);
    bLabel->setBuddy(cmbB);
    swordLabel->setBuddy(sword);
    shieldLabel->setBuddy(shield);
    braceletLabel->setBuddy(bracelet);
    keysLabel->setBuddy(keys);

    // Keyboard focus in the designed order.
    QWidget* const focusOrder[] = {
        cmbA,    cmbB,      cello,     horn,  bell,     harp,     marima,      triangle, organ,
        drum,    maxRupees, maxHearts, sword, shield,   bracelet, arrows,      bombs,    powder,
        ocarina, map,       compass,   beak,  nightKey, keys,     potion,      flippers, cmbTunic,
        tail,    face,      angler,    bird,  leaves,   shells,   endingSwitch};
    // Each setTabOrder call puts the second widget right after the first, so chaining neighbouring
    // pairs (33 calls for 34 entries) makes Tab visit the array in order.
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
    // The chain continues from the ending switch through all 14 heart pictures and ends at the
    // rupee picture; hidden pictures cannot take focus, so Tab passes over them.
    QWidget::setTabOrder(endingSwitch, heartPictures[0]);
    for (std::size_t i = 1; i < heartPictures.size(); ++i)
        QWidget::setTabOrder(heartPictures[i - 1], heartPictures[i]);
    QWidget::setTabOrder(heartPictures.back(), gem);

    // Hides pictures 3 to 13, leaving the first three visible: x 200, 184 and 168 on the top row.
    for (std::size_t i = 3; i < heartPictures.size(); ++i) heartPictures[i]->hide();

    // Fixing the size to the size hint stops the user from resizing the window, and together with
    // the fixed client area it is the same size on every run.
    window.setFixedSize(window.sizeHint());
    // Centres the window on the free area of its screen, leaving out areas the screen reserves,
    // before it is shown.
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    return app.exec();
}
