#include "options/fontpreview.h"

#include "widgets/fontconv.h"

#include <QPainter>

TFontPreview::TFontPreview(TKind kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, kind == fpSample ? QSizePolicy::Preferred : QSizePolicy::Fixed);
}

void TFontPreview::SetFontSpec(const TFontSpec &font)
{
    m_font = font;
    update();
}

void TFontPreview::SetBackground(TColor color)
{
    m_background = color;
    update();
}

void TFontPreview::SetText(const QString &text)
{
    m_text = text;
    update();
}

QStringList TFontPreview::Lines() const
{
    switch (m_kind) {
    case fpSample:
        return {m_font.name + QLatin1Char(' ') + QString::number(m_font.size) + QStringLiteral("pt."),
                QStringLiteral("あいうえおかきくけこさしすせそ"), QStringLiteral("12345678901234567890")};
    case fpText:
    case fpTitle:
        return {m_text};
    case fpColor:
        return {};
    }
    return {};
}

QSize TFontPreview::sizeHint() const
{
    switch (m_kind) {
    case fpSample:
        return {260, 3 * fontMetrics().height() + 10};
    case fpTitle:
        return {260, 40};
    case fpText:
        return {200, 40};
    case fpColor:
        return {60, 22};
    }
    return {};
}

QSize TFontPreview::minimumSizeHint() const
{
    return {40, sizeHint().height()};
}

void TFontPreview::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect inner = contentsRect();
    if (m_kind == fpTitle) {
        // The calendar views' gradient, as the title band draws it.
        const QColor a = ColorToQColor(0x800000), b = ColorToQColor(0xFFE8E8);
        constexpr int steps = 128;
        for (int i = 0; i < steps; ++i) {
            const int x0 = inner.left() + inner.width() * i / steps;
            const int x1 = inner.left() + inner.width() * (i + 1) / steps;
            p.fillRect(QRect(x0, inner.top(), x1 - x0, inner.height()),
                       QColor(a.red() + (b.red() - a.red()) * i / (steps - 1),
                              a.green() + (b.green() - a.green()) * i / (steps - 1),
                              a.blue() + (b.blue() - a.blue()) * i / (steps - 1)));
        }
    } else {
        p.fillRect(inner, ColorToQColor(m_background));
    }
    if (m_kind != fpColor) {
        p.setClipRect(inner);
        p.setFont(FontSpecToQFont(m_font));
        p.setPen(ColorToQColor(m_font.color));
        const QStringList lines = Lines();
        if (m_kind == fpSample) {
            const int h = p.fontMetrics().height();
            for (int i = 0; i < lines.size(); ++i)
                p.drawText(QRect(inner.left() + 4, inner.top() + 2 + i * h, inner.width() - 8, h),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
        } else {
            p.drawText(inner.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines.value(0));
        }
    }
    p.end();
    QFrame::paintEvent(event);
}
