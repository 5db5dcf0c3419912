#include "windows/items/item_editor_window.hpp"

#include <QIcon>
#include <QLabel>

#include "state/code_tables.hpp"
#include "windows/common/controls.hpp"
#include "windows/common/fonts.hpp"
#include "windows/common/list_entries.hpp"
#include "windows/common/window_placement.hpp"

namespace morvane::ui {

ItemEditorWindow::ItemEditorWindow(QWidget* owner)
    : QDialog(owner, kCloseOnlyDialog) {
    setObjectName("Form2");
    setWindowTitle("Item Editor");
    setWindowIcon(QIcon(":/icon_items_16.png"));
    QWidget* client = addClientArea(this, kItemEditorClientWidth, kItemEditorClientHeight);
    controls_ = buildControls(client, itemEditorControls());

    auto* title = static_cast<QLabel*>(controls_.value("Label1"));
    title->setFont(largeCaptionFont());
    controls_.value("Picture1")->setAccessibleName("Item Editor");

    const QStringList heldItems = listEntries(HeldItemCodes);
    for (int i = 0; i < kInventoryPositions; ++i) {
        Combo1[static_cast<std::size_t>(i)] =
            static_cast<FreeTextComboBox*>(controls_.value(QString("Combo1(%1)").arg(i)));
    }
    cmbTrade = static_cast<FreeTextComboBox*>(controls_.value("cmbTrade"));
    for (FreeTextComboBox* combo : Combo1) combo->setEntries(heldItems);
    cmbTrade->setEntries(listEntries(TradeItemCodes));

    // Each box is named by the label beside it, for screen readers too.
    const char* labels[] = {"Label4", "Label5", "Label6",  "Label7",  "Label8",
                            "Label9", "Label10", "Label11", "Label12", "Label13"};
    for (int i = 0; i < kInventoryPositions; ++i)
        labelControl(controls_, labels[i], Combo1[static_cast<std::size_t>(i)]);
    labelControl(controls_, "Label2", cmbTrade);

    fixSizeAndCenter(this);
}

}  // namespace morvane::ui
