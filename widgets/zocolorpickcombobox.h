#pragma once

#include "core/font.h"

#include <QComboBox>
#include <QStringList>

// A drop-down list of the sixteen standard colours, each drawn as a swatch.
// The value is a stored colour (0x00BBGGRR); a colour outside the sixteen
// can be set too, and then no item is selected.
class TZoColorPickComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TZoColorPickComboBox(QWidget *parent = nullptr);

    // The standard colours in list order, and the names seven of them have.
    static const std::array<TColor, 16> &StandardColors();
    static QString StandardColorName(int index);

    TColor ColorValue() const;
    void SetColorValue(TColor value);
    // Draw each colour's name beside its swatch (never on in this program).
    bool DisplayNames() const { return m_displayNames; }
    void SetDisplayNames(bool on);
    // Names the control keeps for its owner; it does not draw them.
    QStringList ColorNames;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The rectangle of the swatch inside an item's rectangle.
    QRect SwatchRect(const QRect &item) const;

Q_SIGNALS:
    // The value changed (by the user or by SetColorValue).
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_value = 0;
    bool m_displayNames = false;
};
