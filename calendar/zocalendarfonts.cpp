#include "calendar/zocalendarfonts.h"

#include "core/settingskeys.h"
#include "widgets/fontconv.h"

namespace {

struct TInitial
{
    int height;
    QRgb color;
    bool bold;
    bool italic;
    QString (*stored)(); // the FONTS accessor; none for Rokuyo
};

// The look of the main window's calendar before any setting is read.
const std::array<TInitial, TZoCalendarFonts::Count> kInitial{{
    {12, 0x000000, false, false, &setting::CalendarWeekDay},
    {12, 0x0000FF, false, false, &setting::CalendarSaturday},
    {12, 0xFF0000, false, false, &setting::CalendarSunday},
    {12, 0xFFFFFF, true, false, &setting::CalendarDayOfWeek},
    {12, 0xFF0000, true, false, &setting::CalendarHolidayDateFont},
    {12, 0x008000, false, false, &setting::CalendarSpecialDayDateFont},
    {12, 0xFF0000, false, true, &setting::CalendarDayOffDateFont},
    {13, 0x000000, false, false, nullptr},
    {9, 0xFF0000, false, false, &setting::CalendarHolidayTextFont},
    {9, 0xFF0000, false, false, &setting::CalendarSpecialDayTextFont},
    {9, 0xFF0000, false, false, &setting::CalendarDayOffTextFont},
    {7, 0xFF0000, false, false, &setting::CalendarScheduleSign},
    {7, 0x0000FF, false, false, &setting::CalendarMemoSign},
    {12, 0x000000, false, false, &setting::LargeCalendarFont},
}};

} // namespace

TZoCalendarFonts::TZoCalendarFonts()
{
    for (int i = 0; i < Count; ++i) {
        const TInitial &init = kInitial.at(i);
        m_fonts.at(i) = {DesignFont(init.height, init.bold, init.italic), QColor::fromRgb(init.color)};
    }
}

TZoCalendarFonts::TZoCalendarFonts(const TZoCalendarFonts &other)
    : Synchronize(other.Synchronize)
    , SizeSynchronize(other.SizeSynchronize)
    , StyleSynchronize(other.StyleSynchronize)
    , m_fonts(other.m_fonts)
{
}

TZoCalendarFonts &TZoCalendarFonts::operator=(const TZoCalendarFonts &other)
{
    if (this == &other)
        return *this;
    Synchronize = other.Synchronize;
    SizeSynchronize = other.SizeSynchronize;
    StyleSynchronize = other.StyleSynchronize;
    if (m_fonts != other.m_fonts) {
        m_fonts = other.m_fonts;
        changed();
    }
    return *this;
}

void TZoCalendarFonts::SetFont(int index, const QFont &font, const QColor &color)
{
    if (index < 0 || index >= Count)
        return;
    if (Synchronize) {
        for (TFont &f : m_fonts)
            f = {font, color};
    } else if (SizeSynchronize) {
        for (TFont &f : m_fonts) {
            if (font.pixelSize() > 0)
                f.font.setPixelSize(font.pixelSize());
            else
                f.font.setPointSizeF(font.pointSizeF());
        }
    } else if (StyleSynchronize) {
        for (TFont &f : m_fonts) {
            f.font.setBold(font.bold());
            f.font.setItalic(font.italic());
            f.font.setUnderline(font.underline());
            f.font.setStrikeOut(font.strikeOut());
        }
    } else {
        m_fonts.at(index) = {font, color};
    }
    changed();
}

QFont TZoCalendarFonts::DesignFont(int pixelHeight, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("VL PGothic"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString TZoCalendarFonts::StoredFont(int index)
{
    if (index < 0 || index >= Count || !kInitial.at(index).stored)
        return {};
    return kInitial.at(index).stored();
}

void TZoCalendarFonts::changed()
{
    if (OnChange)
        OnChange();
}

void LoadCalendarFontsFromSettings(TZoCalendarFonts &fonts)
{
    TZoCalendarFonts loaded(fonts);
    loaded.Synchronize = loaded.SizeSynchronize = loaded.StyleSynchronize = false;
    for (int i = 0; i < TZoCalendarFonts::Count; ++i) {
        QFont font = loaded.QtFont(i);
        QColor color = loaded.Color(i);
        if (ApplyFontSetting(TZoCalendarFonts::StoredFont(i), font, color))
            loaded.SetFont(i, font, color);
    }
    loaded.Synchronize = fonts.Synchronize;
    loaded.SizeSynchronize = fonts.SizeSynchronize;
    loaded.StyleSynchronize = fonts.StyleSynchronize;
    fonts = loaded;
}
