// SPDX-License-Identifier: MIT
#include "windows/items/item_editor_window.hpp"

#include <QIcon>
#include <QLabel>

#include "state/code_tables.hpp"
#include "windows/look/fonts.hpp"
#include "windows/widgets/controls.hpp"
#include "windows/widgets/list_entries.hpp"
#include "windows/widgets/window_placement.hpp"

namespace morvane::ui {

ItemEditorWindow::ItemEditorWindow(QWidget* owner) : QDialog(owner, kCloseOnlyDialog) {
    setObjectName("Form2");
    setWindowTitle("Item Editor");
    setWindowIcon(QIcon(":/icon_items_16.png"));
    QWidget* client = addClientArea(this, kItemEditorClientWidth, kItemEditorClientHeight);
    controls_ = buildControls(client, itemEditorControls());

    controls_.Label1->setFont(largeCaptionFont());

    const QStringList heldItems = listEntries(HeldItemCodes);
    for (FreeTextComboBox* combo : controls_.Combo1) combo->setEntries(heldItems);
    controls_.cmbTrade->setEntries(listEntries(TradeItemCodes));

    // Each box is named by the label beside it, for screen readers too.
    for (std::size_t i = 0; i < kInventoryPositions; ++i)
        labelControl(controls_.positionLabels[i], controls_.Combo1[i]);
    labelControl(controls_.Label2, controls_.cmbTrade);
    for (FreeTextComboBox* combo : controls_.Combo1)
        connect(combo, &QComboBox::editTextChanged, this, &ItemEditorWindow::textChanged);
    connect(controls_.cmbTrade, &QComboBox::editTextChanged, this, &ItemEditorWindow::textChanged);

    fixSizeAndCenter(this);
}

void ItemEditorWindow::showEvent(QShowEvent* event) {
    // Each time it shows, on the first box of the tab order, Position 10: the panel that holds
    // the boxes takes no focus, and a screen reader hears the window with the box it is on.
    controls_.Combo1.back()->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::showEvent(event);
}

FreeTextComboBox* ItemEditorWindow::box(Control field) const {
    Q_ASSERT(shows(field));
    if (field == Control::cmbTrade) return controls_.cmbTrade;
    return controls_.Combo1.at(valueIndex(field) - valueIndex(Control::Combo1_0));
}

QString ItemEditorWindow::text(Control field) const { return box(field)->currentText(); }

void ItemEditorWindow::setText(Control field, const QString& text) {
    box(field)->setEditText(text);
}

}  // namespace morvane::ui
