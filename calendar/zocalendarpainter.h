#pragma once

#include "calendar/almanac.h"
#include "calendar/dateex.h"
#include "calendar/dayitem.h"
#include "calendar/zocalendarfonts.h"
#include "calendar/zocalendartextcache.h"
#include "calendar/zocalendartypes.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <functional>
#include <optional>

class TZoDateEx;
class QWidget;

// What one drawing of the calendar shows, taken from the calendar before the
// drawing starts. The painter only reads it.
struct TZoCalendarPicture
{
    TZoQuillmereCalendarStyle style = csMonthly2;
    QDate today;
    QDate current;
    // The month grid's layout.
    TZoDayOfWeek startDayOfWeek = zodwSunday;
    bool firstRowFirstDay = false;
    // The list style's first day and rows.
    QDate listStart;
    int daysToShow = 7;

    const TZoDateEx *engine = nullptr;
    const TZoCalendarFonts *fonts = nullptr;
    // The font of a day's number and of its names, by the day's kinds.
    int (*dayFontIndex)(TZoDayKinds) = nullptr;
    int (*dayTextFontIndex)(TZoDayKinds) = nullptr;
    TMemoScheduleTable signs{};
    TAlmanacShow almanac;

    TColor color = 0;
    TColor todayBkColor = 0;
    TColor daysOffBkColor = 0;
    TColor specialDaysBkColor = 0;
    TColor holidayBkColor = 0;
    TColor neighborColor = 0;
    TColor neighborBkColor = 0;
    TColor dayOfWeekBkColor = 0;
    TColor dayContentsBkColor = 0;
    TColor gridColor = 0;
    bool showNeighbor = true;
    bool showGrid = true;
    bool showDayText = true;
    bool showDayContents = true;
    bool showOnlyFirstLine = false;
    bool showScheduleSign = true;
    bool showMemoSign = true;
    TZoTodaySign todaySign = ttsNone;
    QString scheduleSign;
    QString memoSign;
    bool focused = false;

    // A day's contents items; at most `room` of them with text can be seen.
    // Empty when nobody supplies contents.
    std::function<TZoDrawDayTextList(const QDate &day, int room)> dayContents;
    // In the list style: whether a day has schedules and a memo.
    std::function<TMemoScheduleExists(const QDate &day)> daySigns;
};

// Draws the cells of the calendar into its off-screen image. Made for one
// drawing: it measures the fourteen fonts once and asks for each visible
// day's contents as it goes. `surface` is the widget drawn for, which gives
// the frames their palette and style.
class TZoCalendarPainter
{
public:
    TZoCalendarPainter(const TZoCalendarPicture &picture, const QWidget &surface, QPainter &painter, QSize size,
                       TZoCalendarTextCache &cache);

    void DrawMonth();
    void DrawList();

    // Names as the cells show them: one per line, without quotes.
    static QString NamesAsLines(const QString &dayText);
    static QString NamesAsOneLine(const QString &dayText);
    // Neighbour colouring: the colour's bits or-ed with the neighbour colour's.
    static QColor OrColor(const QColor &a, const QColor &b);

private:
    struct TPen
    {
        QFont font;
        QColor color;
        std::optional<QFontMetrics> metrics;
        int height = 0;
    };
    struct TDay
    {
        QDate date;
        QString names;
        bool special = false;
        bool dayOff = false;
        bool holiday = false;
        int fontIndex = 0;
        int textFontIndex = 0;
    };

    TDay dayInfo(const QDate &date) const;
    QColor background(const TDay &day, bool inMonth) const;
    void drawWeekdayCell(int column);
    void drawDayCell(int column, int row);
    void drawMonthly2(const TDay &day, const QRect &r, int cell, bool neighbour);
    void drawMonthly1(const TDay &day, const QRect &r, int cell, bool neighbour);
    void drawListRow(int row);
    void drawGrid();
    // The room the schedule and memo signs take beside a day's number.
    int signsWidth() const;
    // The old calendar's words right-aligned in [left, right) at `top`,
    // dropping what the room cannot hold.
    void almanac(const QDate &date, int left, int right, int top, const QColor &background,
                 const std::optional<QColor> &neighbour);

    // Draws `text` left and top aligned at (x, top) in pen `index`.
    void text(int index, const QColor &color, int x, int top, const QString &line);
    // Draws the lines of a text that ends each line with CR LF; returns the
    // number of lines.
    int lines(int index, const QColor &color, const QRect &area, const QString &cut);
    // Draws the day's contents items from `top` down; clipped to `area`.
    void contents(const QDate &date, const QRect &area, const std::optional<QColor> &neighbour);
    QString cut(int index, const QString &line, int width) const;
    QColor tint(const QColor &color, const std::optional<QColor> &neighbour) const;

    void etchedFrame(const QRect &r);
    void sunkenFrame(const QRect &r);
    void focusFrame(const QRect &r);

    const TZoCalendarPicture &m_pic;
    const QWidget &m_surface;
    TZoCalendarTextCache &m_cache;
    QPainter &m_p;
    QSize m_size;
    QDate m_today;
    QDate m_current;
    int m_headerHeight = 0;
    int m_currentFont = -1;
    std::array<TPen, TZoCalendarFonts::Count> m_pens;
    TAlmanacShow m_almanacShow;
};
