#pragma once

#include "core/appglobal.h"
#include "core/profile.h"
#include "options/desktopentries.h"
#include "options/optionsapply.h"

#include <QStringList>

// Records each step of an apply together with the keys already stored when
// the step reached the window.
class TRecordingTarget final : public TOptionsTarget
{
public:
    QStringList calls;
    QStringList stored; // per call: the watched keys present, joined
    TOptionValues window;
    QString sound;
    int registered = 0;
    int released = 0;

    static QStringList watched()
    {
        return {QStringLiteral("FONTS/MemoFont"),          QStringLiteral("FONTS/CalendarHolidayTextFont"),
                QStringLiteral("COLORS/BkColorMemo"),      QStringLiteral("COLORS/BkColorCalendarHoliday"),
                QStringLiteral("FONTS/LargeCalendarFont"), QStringLiteral("SETTINGS/StartOfWeek"),
                QStringLiteral("SETTINGS/HotKey"),         QStringLiteral("SETTINGS/WordWrapNote"),
                QStringLiteral("SETTINGS/HideCheckedToDoItems"), QStringLiteral("SETTINGS/IMEAutoOn"),
                QStringLiteral("SETTINGS/ShowDayText")};
    }

    void ReadWindowState(TOptionValues &v) override
    {
        const QString hotKey = v.HotKey;
        v = window;
        v.HotKey = hotKey;
    }
    TFontSpec MainWindowFont() const override { return {QStringLiteral("Noto Sans CJK JP"), 10}; }
    QString CurrentMemoMark() const override { return QStringLiteral("○"); }
    QString CurrentScheduleMark() const override { return QStringLiteral("●"); }
    void ReleaseHotKey() override
    {
        ++released;
        record(QStringLiteral("ReleaseHotKey"));
    }
    void RegisterHotKey() override
    {
        ++registered;
        record(QStringLiteral("RegisterHotKey"));
    }
    void TestSound(const QString &file) override { sound = file; }
    void ApplyContentsOnClick(bool) override { record(QStringLiteral("ContentsOnClick")); }
    void ApplyFonts(const TOptionValues &) override { record(QStringLiteral("Fonts")); }
    void ApplyColors(const TOptionValues &) override { record(QStringLiteral("Colors")); }
    void ApplyCalendarFonts(const TOptionValues &) override { record(QStringLiteral("CalendarFonts")); }
    void ApplyStartOfWeek(int) override { record(QStringLiteral("StartOfWeek")); }
    void ApplyMarksRowsAndWrap(const TOptionValues &) override { record(QStringLiteral("MarksRowsAndWrap")); }
    void RunHideCheckedCommand() override { record(QStringLiteral("HideChecked")); }
    void ApplyDisplay(const TOptionValues &) override { record(QStringLiteral("Display")); }
    void ApplyImeColors() override { record(QStringLiteral("ImeColors")); }
    void RepaintCalendar() override { record(QStringLiteral("Repaint")); }

private:
    void record(const QString &call)
    {
        calls << call;
        const TProfileFile file(Global().SettingsFile());
        QStringList present;
        for (const QString &k : watched()) {
            const QStringList parts = k.split(QLatin1Char('/'));
            if (file.keyExists(parts[0], parts[1]))
                present << parts[1];
        }
        if (LinkExists(lnkStartup))
            present << QStringLiteral("autostart");
        stored << present.join(QLatin1Char(' '));
    }
};

