// SPDX-License-Identifier: MIT
#pragma once
// The item editor: the ten inventory positions and the trade item. Created once; closing it
// only hides it, so its texts live as long as the program.

#include <QDialog>

#include "state/field_map.hpp"
#include "windows/items/item_editor_layout.hpp"

namespace morvane::ui {

class ItemEditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ItemEditorWindow(QWidget* owner);

    // Whether `field` is one of this window's values: Combo1_0 .. Combo1_9 or cmbTrade.
    static constexpr bool shows(Control field) {
        return (field >= Control::Combo1_0 && field <= Control::Combo1_9) ||
               field == Control::cmbTrade;
    }
    // The text of the box that shows `field`, one that shows() holds.
    QString text(Control field) const;
    void setText(Control field, const QString& text);

signals:
    // The text of a box changed, by the user or by setText().
    void textChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FreeTextComboBox* box(Control field) const;

    ItemEditorControls controls_;
};

}  // namespace morvane::ui
