/*
 * Shows a combo box of sixteen colour swatches whose value is held in m_value rather than read
 * from the current item. Each item carries its colour as user data. One drawing routine paints a
 * swatch, and a name if enabled, both for list entries (through the delegate) and for the closed
 * box in paintEvent. Choosing an item and programmatic changes both go through SetColorValue, the
 * only place OnChange is emitted.
 */
#include "widgets/zocolorpickcombobox.h"

#include "widgets/fontconv.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr std::array<TColor, 16> kColors{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
const char *const kNames[16] = {"黒", "", "緑", "", "", "", "", "灰色", "", "赤", "", "黄色", "青", "", "", "白"};

// Left edge of a name when names are shown.
constexpr int kNameLeft = 28;

// The frame is drawn one pixel short on the right and bottom because a one-pixel pen outlines a
// rectangle one pixel wider and taller than it. The fill is then inset by one pixel so it stays
// inside the frame.
void drawItem(QPainter &p, const TZoColorPickComboBox &box, const QRect &rect, TColor color, const QString &name,
              const QPalette &pal)
{
    const QRect swatch = box.SwatchRect(rect);
    p.setPen(pal.color(QPalette::WindowText));
    p.setBrush(Qt::NoBrush);
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    p.fillRect(swatch.adjusted(1, 1, -1, -1), ColorToQColor(color));
    if (box.DisplayNames() && !name.isEmpty()) {
        p.setPen(pal.color(QPalette::Text));
        p.drawText(rect.adjusted(kNameLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name);
    }
}

class TSwatchDelegate : public QStyledItemDelegate
{
public:
    explicit TSwatchDelegate(TZoColorPickComboBox *box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The list's background, with the selection around the swatch.
        p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        // The colour comes from the item's user data, where addItem stored it, and the name from
        // its display text.
        drawItem(*p, *m_box, option.rect, index.data(Qt::UserRole).toInt(), index.data().toString(), option.palette);
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {145, 18}; }

private:
    TZoColorPickComboBox *m_box;
};

} // namespace

TZoColorPickComboBox::TZoColorPickComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new TSwatchDelegate(this));
    for (int i = 0; i < 16; ++i)
        addItem(StandardColorName(i), kColors[i]);
    // Filling the list selects the first colour, which is the initial value:
    // nothing is announced.
    setCurrentIndex(findData(m_value));
    // activated fires only for the user's choice, so picking an item sets the value and announces
    // it, while setCurrentIndex in SetColorValue does not loop back here.
    connect(this, &QComboBox::activated, this, [this](int index) { SetColorValue(itemData(index).toInt()); });
}

const std::array<TColor, 16> &TZoColorPickComboBox::StandardColors()
{
    return kColors;
}

QString TZoColorPickComboBox::StandardColorName(int index)
{
    return index >= 0 && index < 16 ? QString::fromUtf8(kNames[index]) : QString();
}

TColor TZoColorPickComboBox::ColorValue() const
{
    // With no item selected (a colour outside the list was set), the set
    // colour is the value: the box shows it and it is what gets stored.
    return m_value;
}

void TZoColorPickComboBox::SetColorValue(TColor value)
{
    // When no item is selected (a colour outside the list is set), the same value is still taken
    // and announced.
    if (currentIndex() >= 0 && value == m_value)
        return;
    m_value = value;
    // A colour outside the list gives -1, which clears the selection.
    const int index = findData(value);
    if (index != currentIndex())
        setCurrentIndex(index);
    update();
    Q_EMIT OnChange();
}

void TZoColorPickComboBox::SetDisplayNames(bool on)
{
    m_displayNames = on;
    update();
}

QSize TZoColorPickComboBox::sizeHint() const
{
    return {145, 25};
}

QSize TZoColorPickComboBox::minimumSizeHint() const
{
    return {60, 25};
}

QRect TZoColorPickComboBox::SwatchRect(const QRect &item) const
{
    // Take an item of 145 by 18 at the origin: the swatch spans x 2 to 141 and y 2 to 15. With
    // names shown, it is cut to 22 wide, ending at 24, before the names that start at 28.
    QRect swatch = item.adjusted(2, 2, -3, -2);
    if (m_displayNames)
        swatch.setWidth(22);
    return swatch;
}

void TZoColorPickComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and arrow. The swatch for m_value is painted into the edit
    // field, with a name only when an item is selected.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    drawItem(p, *this, field, m_value, currentIndex() >= 0 ? itemText(currentIndex()) : QString(), palette());
}
