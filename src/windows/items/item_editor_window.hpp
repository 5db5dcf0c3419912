#pragma once
// The item editor: the ten inventory positions and the trade item. Created once; closing it
// only hides it, so its texts live as long as the program.

#include <QDialog>
#include <array>

#include "windows/common/control_table.hpp"
#include "windows/common/controls.hpp"
#include "windows/items/item_editor_layout.hpp"

namespace morvane::ui {

class ItemEditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ItemEditorWindow(QWidget* owner);

    std::array<FreeTextComboBox*, kInventoryPositions> Combo1{};
    FreeTextComboBox* cmbTrade = nullptr;

private:
    ControlMap controls_;
};

}  // namespace morvane::ui
