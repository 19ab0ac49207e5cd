#include "calendar/zocalendarpainter.h"

#include "calendar/zocalendargeometry.h"
#include "calendar/zocalendarlinecut.h"
#include "widgets/fontconv.h"

#include <QFontInfo>
#include <QStyle>
#include <QWidget>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>


namespace {

// Rectangles given by their edges, right and bottom exclusive.
QRect Rc(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

const std::array<QString, 7> kShortWeekdays{
    QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
    QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"),
};

} // namespace

TZoCalendarPainter::TZoCalendarPainter(const TZoCalendarPicture &picture, const QWidget &surface, QPainter &painter,
                                       QSize size, TZoCalendarTextCache &cache)
    : m_pic(picture)
    , m_surface(surface)
    , m_cache(cache)
    , m_p(painter)
    , m_size(size)
    , m_today(picture.today)
    , m_current(picture.current)
    , m_almanacShow(picture.almanac)
{
    const TZoCalendarFonts &fonts = *picture.fonts;
    for (int i = 0; i < TZoCalendarFonts::Count; ++i) {
        TPen &pen = m_pens.at(i);
        pen.font = fonts.QtFont(i);
        pen.color = fonts.Color(i);
        if (i == TZoCalendarFonts::Rokuyo) {
            // The old calendar's words stay a little below the contents'
            // size, so they read as a note beside the day, not as a schedule.
            const int contentsSize = QFontInfo(fonts.QtFont(TZoCalendarFonts::DayContents)).pixelSize();
            pen.font.setPixelSize(qMax(9, qMin(contentsSize, QFontInfo(pen.font).pixelSize()) - 2));
        }
        pen.metrics.emplace(pen.font, painter.device());
        pen.height = pen.metrics->height();
    }
    m_headerHeight = m_pens.at(TZoCalendarFonts::DayOfWeek).height + 2;
    m_p.setBackgroundMode(Qt::TransparentMode);
    m_p.setRenderHint(QPainter::TextAntialiasing);
}

QString TZoCalendarPainter::NamesAsLines(const QString &dayText)
{
    QString out = dayText;
    out.replace(QLatin1Char(','), QStringLiteral("\r\n"));
    out.remove(QLatin1Char('"'));
    return out;
}

QString TZoCalendarPainter::NamesAsOneLine(const QString &dayText)
{
    QString out = dayText;
    out.replace(QLatin1Char(','), QLatin1Char(' '));
    out.remove(QLatin1Char('"'));
    return out;
}

QColor TZoCalendarPainter::OrColor(const QColor &a, const QColor &b)
{
    return QColor(a.red() | b.red(), a.green() | b.green(), a.blue() | b.blue());
}

TZoCalendarPainter::TDay TZoCalendarPainter::dayInfo(const QDate &date) const
{
    TDay day;
    day.date = date;
    const TZoDateEx &engine = *m_pic.engine;
    day.names = engine.GetDayText(date, &day.special, &day.dayOff, &day.holiday);
    const TZoDayKinds kinds = engine.GetDayKinds(date);
    day.fontIndex = m_pic.dayFontIndex(kinds);
    day.textFontIndex = m_pic.dayTextFontIndex(kinds);
    return day;
}

QColor TZoCalendarPainter::background(const TDay &day, bool inMonth) const
{
    TColor color;
    if (day.date == m_today)
        color = m_pic.todayBkColor;
    else if (day.dayOff)
        color = m_pic.daysOffBkColor;
    else if (day.special)
        color = m_pic.specialDaysBkColor;
    else if (day.holiday)
        color = m_pic.holidayBkColor;
    else if (inMonth)
        color = m_pic.color;
    else
        color = m_pic.neighborBkColor;
    return ColorToQColor(color);
}

QColor TZoCalendarPainter::tint(const QColor &color, const std::optional<QColor> &neighbour) const
{
    return neighbour ? OrColor(color, *neighbour) : color;
}

QString TZoCalendarPainter::cut(int index, const QString &line, int width) const
{
    return m_cache.Cut(index, *m_pens.at(index).metrics, line, width);
}

void TZoCalendarPainter::text(int index, const QColor &color, int x, int top, const QString &line)
{
    if (line.isEmpty())
        return;
    const TPen &pen = m_pens.at(index);
    if (m_currentFont != index) {
        m_p.setFont(pen.font);
        m_currentFont = index;
    }
    m_p.setPen(color);
    m_p.drawStaticText(QPoint(x, top), m_cache.Text(index, pen.font, line));
}

int TZoCalendarPainter::lines(int index, const QColor &color, const QRect &area, const QString &cutText)
{
    const QStringList pieces = zocal::CompleteLines(cutText, false);
    int top = area.top();
    for (const QString &piece : pieces) {
        if (top > area.bottom())
            break;
        text(index, color, area.left(), top, piece);
        top += m_pens.at(index).height;
    }
    return int(pieces.size());
}

void TZoCalendarPainter::contents(const QDate &date, const QRect &area, const std::optional<QColor> &neighbour)
{
    const int index = TZoCalendarFonts::DayContents;
    const int h = m_pens.at(index).height;
    TZoDrawDayTextList list;
    if (m_pic.dayContents) {
        // Item n starts at least n lines down and is drawn while its top is
        // inside the area.
        list = m_pic.dayContents(date, area.height() <= 0 ? 0 : (area.height() - 1) / qMax(1, h) + 1);
    }
    if (list.isEmpty() || area.width() <= 0)
        return;
    const bool firstOnly = m_pic.showOnlyFirstLine;
    m_p.save();
    m_p.setClipRect(area, Qt::IntersectClip);
    int top = area.top();
    for (const TZoDrawDayText &item : std::as_const(list)) {
        // Items below the cell are clipped away entirely; no need to cut them.
        if (top > area.bottom())
            break;
        if (item.Text.isEmpty())
            continue;
        const QColor color = tint(ColorToQColor(item.Color), neighbour);
        const QStringList itemLines = zocal::CompleteLines(item.Text, firstOnly);
        int drawn = 0;
        for (const QString &line : itemLines) {
            const int y = top + drawn * h;
            if (y > area.bottom())
                break;
            text(index, color, area.left(), y, cut(index, line, area.width()));
            ++drawn;
        }
        top += qMax(1, int(itemLines.size())) * h;
    }
    m_p.restore();
    m_currentFont = -1;
}

void TZoCalendarPainter::etchedFrame(const QRect &r)
{
    qDrawShadeRect(&m_p, r, m_surface.palette(), true, 1, 0);
}

void TZoCalendarPainter::sunkenFrame(const QRect &r)
{
    qDrawWinPanel(&m_p, r, m_surface.palette(), true);
}

void TZoCalendarPainter::focusFrame(const QRect &r)
{
    QStyleOptionFocusRect option;
    option.initFrom(&m_surface);
    option.rect = r;
    option.state |= QStyle::State_KeyboardFocusChange;
    m_surface.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &m_p, &m_surface);
}

// ---- month grid ----

void TZoCalendarPainter::DrawMonth()
{
    for (int column = 0; column < 7; ++column)
        drawWeekdayCell(column);
    for (int row = 1; row <= 6; ++row)
        for (int column = 0; column < 7; ++column)
            drawDayCell(column, row);
    m_p.setClipping(false);
    if (m_pic.showGrid)
        drawGrid();
}

void TZoCalendarPainter::drawWeekdayCell(int column)
{
    const zocal::TSpan x = zocal::ColumnSpan(m_size.width(), column);
    const QRect r = Rc(x.from, 0, x.to, m_headerHeight);
    m_p.setClipRect(r);
    m_p.fillRect(r, ColorToQColor(m_pic.dayOfWeekBkColor));
    const QString name = kShortWeekdays.at(size_t((column + int(m_pic.startDayOfWeek)) % 7));
    const int index = TZoCalendarFonts::DayOfWeek;
    const TPen &pen = m_pens.at(index);
    const int left = r.left() + (r.width() - pen.metrics->horizontalAdvance(name)) / 2;
    const int top = r.top() + (r.height() - pen.height) / 2;
    text(index, pen.color, left, top, name);
    qDrawShadeLine(&m_p, r.left(), r.bottom() - 1, r.right(), r.bottom() - 1, m_surface.palette(), true, 1, 0);
}

void TZoCalendarPainter::drawDayCell(int column, int row)
{
    const zocal::TSpan x = zocal::ColumnSpan(m_size.width(), column);
    const zocal::TSpan y = zocal::RowSpan(m_size.height(), m_headerHeight, row);
    const QRect r = Rc(x.from, y.from, x.to, y.to);
    const QRect r1 = Rc(x.from + 1, y.from + 1, x.to, y.to);
    const QDate date = zocal::CellDate(m_current, int(m_pic.startDayOfWeek), m_pic.firstRowFirstDay, column, row);
    const bool inMonth = date.month() == m_current.month() && date.year() == m_current.year();
    const TDay day = dayInfo(date);
    m_p.setClipRect(r);
    m_p.fillRect(r, background(day, inMonth));

    std::optional<QColor> neighbour;
    if (!inMonth) {
        if (!m_pic.showNeighbor)
            return;
        neighbour = ColorToQColor(m_pic.neighborColor);
    } else if (date == m_today && m_pic.todaySign == ttsSquare) {
        etchedFrame(r1);
    }
    const int cell = 7 * (row - 1) + column;
    if (m_pic.style == csMonthly1)
        drawMonthly1(day, r, cell, neighbour.has_value());
    else
        drawMonthly2(day, r, cell, neighbour.has_value());
    if (date == m_current) {
        m_p.setClipRect(r);
        sunkenFrame(r1);
        if (m_pic.focused)
            focusFrame(Rc(r.left() + 3, r.top() + 3, r.right() + 1 - 1, r.bottom() + 1 - 1));
    }
}

void TZoCalendarPainter::drawMonthly2(const TDay &day, const QRect &r, int cell, bool isNeighbour)
{
    const std::optional<QColor> neighbour =
        isNeighbour ? std::optional<QColor>(ColorToQColor(m_pic.neighborColor)) : std::nullopt;
    const int right = r.right() + 1;
    const int bottom = r.bottom() + 1;
    const int fi = day.fontIndex;
    const int h = m_pens.at(fi).height;
    const QDate &d = day.date;

    // Caption.
    const QString caption =
        d.day() == 1 ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day()) : QString::number(d.day());
    const QRect n = Rc(r.left() + 4, r.top() + 4, right, r.top() + h + 6);
    text(fi, tint(m_pens.at(fi).color, neighbour), n.left(), n.top(), caption);

    // Signs beside the caption.
    const TMemoScheduleExists &signs = m_pic.signs.at(size_t(cell));
    if (m_pic.showScheduleSign || m_pic.showMemoSign) {
        const int c = (n.top() + n.bottom() + 1) / 2;
        const int x = n.left() + m_pens.at(fi).metrics->horizontalAdvance(caption) + 2;
        if (m_pic.showScheduleSign && signs.ScheduleExists) {
            const TPen &pen = m_pens.at(TZoCalendarFonts::ScheduleSign);
            text(TZoCalendarFonts::ScheduleSign, tint(pen.color, neighbour), x, c - pen.height + 2,
                 m_pic.scheduleSign);
        }
        if (m_pic.showMemoSign && signs.MemoExists) {
            const TPen &pen = m_pens.at(TZoCalendarFonts::MemoSign);
            text(TZoCalendarFonts::MemoSign, tint(pen.color, neighbour), x, c, m_pic.memoSign);
        }
    }

    // The old calendar in the top right corner, on the caption's line, so
    // it takes no room from the names and the contents.
    if (m_almanacShow.Any()) {
        const int left = n.left() + m_pens.at(fi).metrics->horizontalAdvance(caption) + 2 + signsWidth() + 4;
        const int almanacHeight = m_pens.at(TZoCalendarFonts::Rokuyo).height;
        almanac(d, left, right - 3, n.top() + qMax(0, h - almanacHeight), background(day, !isNeighbour), neighbour);
    }

    // Names under the caption.
    int contentsTop = r.top() + h + 6;
    if (m_pic.showDayText && !day.names.isEmpty()) {
        const int ti = day.textFontIndex;
        const QRect area = Rc(r.left() + 6, r.top() + h + 6, right, bottom);
        QString cutText;
        const QStringList pieces = NamesAsLines(day.names).split(QStringLiteral("\r\n"));
        for (const QString &piece : pieces)
            cutText += cut(ti, piece, area.width()) + QStringLiteral("\r\n");
        const int count = lines(ti, tint(m_pens.at(ti).color, neighbour), area, cutText);
        contentsTop = area.top() + qMax(1, count) * m_pens.at(ti).height;
    }

    // Contents lines.
    if (m_pic.showDayContents)
        contents(d, Rc(r.left() + 4, contentsTop, right - 2, bottom - 1), neighbour);
}

void TZoCalendarPainter::drawMonthly1(const TDay &day, const QRect &r, int cell, bool isNeighbour)
{
    const std::optional<QColor> neighbour =
        isNeighbour ? std::optional<QColor>(ColorToQColor(m_pic.neighborColor)) : std::nullopt;
    const int right = r.right() + 1;
    const int bottom = r.bottom() + 1;
    const int fi = day.fontIndex;
    const TPen &dayPen = m_pens.at(fi);

    // The number, centred in a band just above the bottom edge.
    const QString number = QString::number(day.date.day());
    const int bandTop = bottom - 3 - dayPen.height;
    text(fi, tint(dayPen.color, neighbour), r.left() + (r.width() - dayPen.metrics->horizontalAdvance(number)) / 2,
         bandTop, number);

    // Signs at the left, meeting at the vertical middle.
    const TMemoScheduleExists &signs = m_pic.signs.at(size_t(cell));
    const int middle = (r.top() + bottom) / 2;
    if (m_pic.showScheduleSign && signs.ScheduleExists) {
        const TPen &pen = m_pens.at(TZoCalendarFonts::ScheduleSign);
        text(TZoCalendarFonts::ScheduleSign, tint(pen.color, neighbour), r.left() + 3, middle - pen.height,
             m_pic.scheduleSign);
    }
    if (m_pic.showMemoSign && signs.MemoExists) {
        const TPen &pen = m_pens.at(TZoCalendarFonts::MemoSign);
        text(TZoCalendarFonts::MemoSign, tint(pen.color, neighbour), r.left() + 3, middle, m_pic.memoSign);
    }

    // Names on one line along the top, the old calendar at the right end of it.
    int namesRight = r.left() + 3;
    if (m_pic.showDayText && !day.names.isEmpty()) {
        const int ti = day.textFontIndex;
        const int width = right - 3 - (r.left() + 3);
        const QString names = cut(ti, NamesAsOneLine(day.names), width);
        text(ti, tint(m_pens.at(ti).color, neighbour), r.left() + 3, r.top() + 3, names);
        namesRight += m_pens.at(ti).metrics->horizontalAdvance(names) + 4;
    }
    if (m_almanacShow.Any())
        almanac(day.date, namesRight, right - 3, r.top() + 3, background(day, !isNeighbour), neighbour);
}

int TZoCalendarPainter::signsWidth() const
{
    return qMax(m_pens.at(TZoCalendarFonts::ScheduleSign).metrics->horizontalAdvance(m_pic.scheduleSign),
                m_pens.at(TZoCalendarFonts::MemoSign).metrics->horizontalAdvance(m_pic.memoSign));
}

void TZoCalendarPainter::almanac(const QDate &date, int left, int right, int top, const QColor &background,
                                 const std::optional<QColor> &neighbour)
{
    const TAlmanacCellText words = AlmanacCellText(SharedAlmanac().Day(date), m_almanacShow);
    const int index = TZoCalendarFonts::Rokuyo;
    const QFontMetrics &metrics = *m_pens.at(index).metrics;
    // Where the cell is narrow the old date goes first, then the 六曜; a
    // term's name, on two days a month, stays longest.
    const QStringList tries[] = {
        {words.Term, words.Lunar, words.Rokuyo},
        {words.Term, words.Rokuyo},
        {words.Term},
    };
    for (const QStringList &pieces : tries) {
        QStringList shown;
        for (const QString &piece : pieces)
            if (!piece.isEmpty())
                shown.append(piece);
        const QString line = shown.join(u' ');
        const int width = metrics.horizontalAdvance(line);
        if (line.isEmpty() || width > right - left)
            continue;
        // Softened towards the cell's background so the words read as a
        // note beside the day rather than as one of its schedules.
        const QColor ink = m_pens.at(index).color;
        const QColor soft((ink.red() * 3 + background.red() * 2) / 5, (ink.green() * 3 + background.green() * 2) / 5,
                          (ink.blue() * 3 + background.blue() * 2) / 5);
        text(index, tint(soft, neighbour), right - width, top, line);
        return;
    }
}

void TZoCalendarPainter::drawGrid()
{
    const int w = m_size.width();
    const int h = m_size.height();
    m_p.setPen(QPen(ColorToQColor(m_pic.gridColor), 0));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawRect(0, 0, w - 1, h - 1);
    for (int j = 1; j < 7; ++j) {
        const int x = zocal::ColumnSpan(w, j).from;
        m_p.drawLine(x, m_headerHeight, x, h - 1);
    }
    for (int i = 1; i <= 6; ++i) {
        const int y = zocal::RowSpan(h, m_headerHeight, i).from;
        m_p.drawLine(0, y, w - 1, y);
    }
}

// ---- list of days ----

void TZoCalendarPainter::DrawList()
{
    for (int row = 0; row < m_pic.daysToShow; ++row)
        drawListRow(row);
    m_p.setClipping(false);
}

void TZoCalendarPainter::drawListRow(int row)
{
    const zocal::TSpan y = zocal::ListRowSpan(m_size.height(), m_pic.daysToShow, row);
    const int wc = m_size.width();
    const int labelRight = wc / 4;
    const QRect r = Rc(0, y.from, wc, y.to);
    const int bottom = y.to;
    const QDate date = m_pic.listStart.addDays(row);
    const TDay day = dayInfo(date);
    const bool isCurrent = date == m_current;
    m_p.setClipRect(r);

    m_p.fillRect(r, ColorToQColor(m_pic.dayContentsBkColor));
    const QRect label = Rc(r.left(), r.top() + 1, labelRight, bottom);
    m_p.fillRect(label, background(day, true));

    // Month/day and the weekday.
    const int fi = day.fontIndex;
    const TPen &dayPen = m_pens.at(fi);
    const int h = dayPen.height;
    const QString caption = QStringLiteral("%1/%2(%3)")
                                .arg(date.month())
                                .arg(date.day())
                                .arg(kShortWeekdays.at(size_t(zocal::DayOfWeek0(date))));
    const int inset = isCurrent ? 4 : 2;
    const QRect captionRect = Rc(r.left(), r.top(), labelRight, r.top() + 1 + h + 8).adjusted(inset, inset, -inset, -inset);
    m_p.save();
    m_p.setClipRect(captionRect, Qt::IntersectClip);
    text(fi, dayPen.color, captionRect.left(), captionRect.top(), caption);
    m_p.restore();
    m_currentFont = -1;

    // Signs right of the caption.
    const TMemoScheduleExists signs = m_pic.daySigns ? m_pic.daySigns(date) : TMemoScheduleExists();
    const bool scheduleExists = signs.ScheduleExists;
    const bool memoExists = signs.MemoExists;
    const int signX = dayPen.metrics->horizontalAdvance(caption) + 5;
    const TPen &schedulePen = m_pens.at(TZoCalendarFonts::ScheduleSign);
    if (m_pic.showScheduleSign && scheduleExists)
        text(TZoCalendarFonts::ScheduleSign, schedulePen.color, signX, r.top() + 2, m_pic.scheduleSign);
    if (m_pic.showMemoSign && memoExists)
        text(TZoCalendarFonts::MemoSign, m_pens.at(TZoCalendarFonts::MemoSign).color, signX,
             r.top() + 2 + schedulePen.height, m_pic.memoSign);

    // The old calendar at the right of the caption's line in the label column.
    if (m_almanacShow.Any()) {
        const int almanacHeight = m_pens.at(TZoCalendarFonts::Rokuyo).height;
        almanac(date, signX + signsWidth() + 4, labelRight - inset - 2, captionRect.top() + qMax(0, h - almanacHeight),
                background(day, true), std::nullopt);
    }

    // Names below the caption, whatever ShowDayText says: the list has room.
    const int dx = isCurrent ? 4 : 2;
    const int dy = isCurrent ? 4 : 1;
    if (!day.names.isEmpty()) {
        const int ti = day.textFontIndex;
        const QRect area = Rc(r.left(), r.top() + h + 2, labelRight, bottom).adjusted(dx, dy, -dx, -dy);
        QString cutText;
        const QStringList pieces = NamesAsLines(day.names).split(QStringLiteral("\r\n"));
        for (const QString &piece : pieces)
            cutText += cut(ti, piece, area.width()) + QStringLiteral("\r\n");
        m_p.save();
        m_p.setClipRect(area, Qt::IntersectClip);
        lines(ti, m_pens.at(ti).color, area, cutText);
        m_p.restore();
        m_currentFont = -1;
    }

    // Contents, whatever ShowDayContentsOnCalendar says.
    const QRect contentsArea = Rc(labelRight, r.top(), r.right() + 1, bottom).adjusted(dx, dy, -dx, -dy);
    contents(date, contentsArea, std::nullopt);

    if (date == m_today && m_pic.todaySign == ttsSquare)
        etchedFrame(r);
    if (m_pic.showGrid) {
        m_p.setPen(QPen(ColorToQColor(m_pic.gridColor), 0));
        m_p.drawLine(r.left(), bottom - 1, labelRight, bottom - 1);
        m_p.drawLine(labelRight, r.top(), labelRight, bottom - 1);
        m_p.drawLine(labelRight, bottom - 1, r.right(), bottom - 1);
        etchedFrame(label);
    }
    if (isCurrent) {
        const QRect contentsPart = Rc(labelRight, r.top() + 1, r.right() + 1, bottom - 1);
        sunkenFrame(Rc(label.left(), label.top(), label.right() + 1, bottom - 1));
        sunkenFrame(contentsPart);
        if (m_pic.focused)
            focusFrame(contentsPart.adjusted(2, 2, -2, -2));
    }
}
