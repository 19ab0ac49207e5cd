#pragma once

#include "core/font.h"

#include <QFrame>

// A sunken panel that shows a font on a background: the font's name and size
// with two sample lines, one given text, or a title on the calendar views'
// gradient. With no font it is a plain colour panel.
class TFontPreview : public QFrame
{
    Q_OBJECT
public:
    enum TKind { fpSample, fpText, fpTitle, fpColor };
    explicit TFontPreview(TKind kind, QWidget *parent = nullptr);

    TFontSpec FontSpec() const { return m_font; }
    void SetFontSpec(const TFontSpec &font);
    TColor Background() const { return m_background; }
    void SetBackground(TColor color);
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    // The lines a sample shows.
    QStringList Lines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TKind m_kind;
    TFontSpec m_font;
    TColor m_background = clr::clWindow;
    QString m_text;
};
