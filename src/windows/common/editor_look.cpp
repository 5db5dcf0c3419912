#include "windows/common/editor_look.hpp"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "windows/common/fonts.hpp"

namespace morvane::ui {
namespace {

// Fusion, with the 13-pixel check box and the narrower gap to its caption that the designed
// widths allow for.
class EditorStyle : public QProxyStyle {
public:
    EditorStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 4;
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return 13;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

void applyEditorLook() {
    QApplication::setStyle(new EditorStyle);
    QApplication::setFont(dialogFont());
}

}  // namespace morvane::ui
