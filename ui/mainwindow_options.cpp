// The options dialog reaches the main window through this: what the window
// shows when the dialog opens, and each step of an apply.
#include "ui/mainwindow.h"

#include "calendar/zocalendarcontrol.h"
#include "texts/daycontents.h"
#include "core/appglobal.h"
#include "core/settingskeys.h"
#include "notes/notesview.h"
#include "options/frmoptions.h"
#include "options/optionsapply.h"
#include "ui/sound.h"
#include "search/schedulemanagerview.h"
#include "todo/todoview.h"
#include "todo/zochecklistbox.h"
#include "ui/titleband.h"
#include "widgets/editorhelpers.h"
#include "widgets/fontconv.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// A widget's font and text colour as a font string holds them.
TFontSpec fontOf(const QWidget *widget)
{
    return QFontToFontSpec(widget->font(), QColorToColor(widget->palette().color(QPalette::Text)));
}

void setFontOf(QWidget *widget, const TFontSpec &font)
{
    if (!widget)
        return;
    widget->setFont(FontSpecToQFont(font));
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Text, ColorToQColor(font.color));
    widget->setPalette(pal);
}

void setCalendarFont(TZoCalendarFonts &fonts, int index, const TFontSpec &font)
{
    fonts.SetFont(index, FontSpecToQFont(font), ColorToQColor(font.color));
}

TFontSpec calendarFont(const TZoCalendarFonts &fonts, int index)
{
    return QFontToFontSpec(fonts.QtFont(index), QColorToColor(fonts.Color(index)));
}

bool wraps(const QPlainTextEdit *editor)
{
    return editor && editor->lineWrapMode() != QPlainTextEdit::NoWrap;
}

} // namespace

class TMainWindowOptionsTarget final : public TOptionsTarget
{
public:
    explicit TMainWindowOptionsTarget(TfrmQuillmereMainWindow &w) : w(w) {}

    void ReadWindowState(TOptionValues &v) override
    {
        TNotesView *notes = w.notesView();
        const QWidget *views[8] = {w.memMemo(), w.dayScheduleList(), w.memMonthlyMemo(), w.memNotebook(),
                                   w.toDoList(), notes->tvNoteCategories(), notes->lvNoteItems(), notes->memNote()};
        for (int i = 0; i < 8; ++i) {
            if (views[i]) {
                v.ViewFonts[i] = fontOf(views[i]);
            } else {
                // A page not built yet shows its stored font when it is.
                v.ViewFonts[i] = fontOf(&w);
                ApplyFontSetting(setting::ToDoListFont(), v.ViewFonts[i]);
            }
            v.ViewColors[i] = Global().ViewColors[i];
        }
        v.ViewFonts[8] = QFontToFontSpec(w.titleBand()->font(), QColorToColor(w.titleBand()->textColor()));

        const TZoQuillmereCalendar &cal = *w.calendar();
        v.BkColorCalendarToday = cal.TodayBkColor();
        v.BkColorCalendarDate = cal.Color();
        v.BkColorCalendarDayOfWeek = cal.DayOfWeekBkColor();
        v.BkColorCalendarNeighbor = cal.NeighborBkColor();
        for (int i = 0; i < 7; ++i)
            v.CalendarFonts[i] = calendarFont(cal.Fonts(), kCalendarFontListIndexes[i]);
        const TColor kindColors[3] = {cal.DaysOffBkColor(), cal.SpecialDaysBkColor(), cal.HolidayBkColor()};
        for (int i = 0; i < 3; ++i)
            v.DayKinds[i] = {calendarFont(cal.Fonts(), kDayKindFontIndexes[i][0]),
                             calendarFont(cal.Fonts(), kDayKindFontIndexes[i][1]), kindColors[i]};
        v.StartOfWeek = cal.StartDayOfWeek();
        v.ShowNeighborMonths = cal.ShowNeighbor();
        v.ShowCalendarGrid = cal.ShowGrid();
        v.ShowDayText = cal.ShowDayText();
        v.ShowScheduleOnCalendar = cal.ShowDayContentsOnCalendar();
        v.ShowOnlyFirstLineOnCalendar = cal.ShowOnlyFirstLineOnCalendar();

        const QWidget *scheduleRow = w.findChild<QWidget *>(QStringLiteral("pnlScheduleButtons"));
        const QWidget *toDoRow = w.builtToDoView() ? w.builtToDoView()->findChild<QWidget *>(QStringLiteral("pnlToDoButtons")) : nullptr;
        v.ShowScheduleToolBar = scheduleRow ? !scheduleRow->isHidden() : setting::ShowScheduleToolBar();
        v.ShowToDoToolBar = toDoRow ? !toDoRow->isHidden() : setting::ShowToDoToolBar();
        v.ShowNoteToolBar = !notes->buttonRow()->isHidden();
        v.ShowWin95Toolbar = !w.generalBar()->isMovable();

        v.WordWrap = {wraps(w.memMemo()), wraps(w.memMonthlyMemo()), wraps(w.memNotebook()),
                      w.builtScheduleManager() ? wraps(w.builtScheduleManager()->editor()) : setting::WordWrapScheduleManager(),
                      wraps(notes->memNote())};
    }
    TFontSpec MainWindowFont() const override
    {
        return QFontToFontSpec(w.font(), QColorToColor(w.palette().color(QPalette::WindowText)));
    }
    QString CurrentMemoMark() const override { return w.calendar()->MemoSign(); }
    QString CurrentScheduleMark() const override { return w.calendar()->ScheduleSign(); }

    void ReleaseHotKey() override { w.ReleaseAppHotKey(); }
    void RegisterHotKey() override { w.RegisterAppHotKey(); }
    void TestSound(const QString &fileName) override { PlayNotifySound(fileName); }

    void ApplyContentsOnClick(bool on) override { w.calendar()->SetShowContentsOnClick(on); }

    void ApplyFonts(const TOptionValues &v) override
    {
        TNotesView *notes = w.notesView();
        QWidget *views[8] = {w.memMemo(), w.dayScheduleList(), w.memMonthlyMemo(), w.memNotebook(),
                             w.toDoList(), notes->tvNoteCategories(), notes->lvNoteItems(), notes->memNote()};
        for (int i = 0; i < 8; ++i)
            setFontOf(views[i], v.ViewFonts[i]);
        w.titleBand()->setFont(FontSpecToQFont(v.ViewFonts[8]));
        w.titleBand()->setTextColor(ColorToQColor(v.ViewFonts[8].color));
        w.titleBand()->updateGeometry();
        w.titleBand()->update();
        TZoCalendarFonts fonts = w.calendar()->Fonts();
        fonts.Synchronize = fonts.SizeSynchronize = fonts.StyleSynchronize = false;
        for (int i = 0; i < 3; ++i) {
            setCalendarFont(fonts, kDayKindFontIndexes[i][0], v.DayKinds[i].DateFont);
            setCalendarFont(fonts, kDayKindFontIndexes[i][1], v.DayKinds[i].TextFont);
        }
        fonts.Synchronize = w.calendar()->Fonts().Synchronize;
        fonts.SizeSynchronize = w.calendar()->Fonts().SizeSynchronize;
        fonts.StyleSynchronize = w.calendar()->Fonts().StyleSynchronize;
        w.calendar()->Fonts() = fonts;
    }

    void ApplyColors(const TOptionValues &v) override
    {
        SetBackgroundColor(w.memMemo(), v.ViewColors[0]);
        SetBackgroundColor(w.dayScheduleList(), v.ViewColors[1]);
        SetBackgroundColor(w.memMonthlyMemo(), v.ViewColors[2]);
        SetBackgroundColor(w.memNotebook(), v.ViewColors[3]);
        if (w.builtToDoView())
            SetBackgroundColor(w.toDoList(), v.ViewColors[4]);
        if (w.builtNotesView())
            w.builtNotesView()->ApplyColors();
        TZoQuillmereCalendar &cal = *w.calendar();
        cal.BeginUpdate();
        cal.SetTodayBkColor(v.BkColorCalendarToday);
        cal.SetColor(v.BkColorCalendarDate);
        cal.SetDayOfWeekBkColor(v.BkColorCalendarDayOfWeek);
        cal.SetNeighborBkColor(v.BkColorCalendarNeighbor);
        cal.SetDaysOffBkColor(v.DayKinds[0].Color);
        cal.SetSpecialDaysBkColor(v.DayKinds[1].Color);
        cal.SetHolidayBkColor(v.DayKinds[2].Color);
        cal.EndUpdate();
    }

    void ApplyCalendarFonts(const TOptionValues &v) override
    {
        TZoCalendarFonts fonts = w.calendar()->Fonts();
        const bool sync = fonts.Synchronize, size = fonts.SizeSynchronize, style = fonts.StyleSynchronize;
        fonts.Synchronize = fonts.SizeSynchronize = fonts.StyleSynchronize = false;
        for (int i = 0; i < 7; ++i)
            setCalendarFont(fonts, kCalendarFontListIndexes[i], v.CalendarFonts[i]);
        fonts.Synchronize = sync;
        fonts.SizeSynchronize = size;
        fonts.StyleSynchronize = style;
        w.calendar()->Fonts() = fonts;
    }

    void ApplyStartOfWeek(int day) override
    {
        if (day >= 0 && day <= 6)
            w.calendar()->SetStartDayOfWeek(static_cast<TZoDayOfWeek>(day));
    }

    void ApplyMarksRowsAndWrap(const TOptionValues &v) override
    {
        w.calendar()->SetMemoSign(v.CalendarMemoString);
        w.calendar()->SetScheduleSign(v.CalendarScheduleString);
        w.calendarPage()->SetNoTimeOnCalendar(v.NoTimeOnCalendar);
        w.ApplyButtonRows();
        SetRichEditWordWrap(w.memMemo(), v.WordWrap[0]);
        SetRichEditWordWrap(w.memMonthlyMemo(), v.WordWrap[1]);
        SetRichEditWordWrap(w.memNotebook(), v.WordWrap[2]);
        if (w.builtScheduleManager())
            SetRichEditWordWrap(w.builtScheduleManager()->editor(), v.WordWrap[3]);
        if (w.builtNotesView())
            SetRichEditWordWrap(w.builtNotesView()->memNote(), v.WordWrap[4]);
    }

    void RunHideCheckedCommand() override
    {
        QAction *hide = w.action(QStringLiteral("acHideCheckedItem"));
        if (hide && !hide->property("unavailable").toBool())
            hide->trigger();
    }

    void ApplyDisplay(const TOptionValues &v) override
    {
        w.ApplyOldStyleBar(v.ShowWin95Toolbar);
        TZoQuillmereCalendar &cal = *w.calendar();
        cal.BeginUpdate();
        cal.SetShowNeighbor(v.ShowNeighborMonths);
        cal.SetNeighborJump(v.ShowNeighborMonths);
        cal.SetShowGrid(v.ShowCalendarGrid);
        cal.SetShowDayText(v.ShowDayText);
        cal.SetShowDayContentsOnCalendar(v.ShowScheduleOnCalendar);
        cal.SetShowOnlyFirstLineOnCalendar(v.ShowOnlyFirstLineOnCalendar);
        cal.SetShowRokuyo(v.ShowRokuyo);
        cal.SetShowKyureki(v.ShowKyureki);
        cal.SetShowSolarTerms(v.ShowSolarTerms);
        cal.EndUpdate();
        w.UpdateDateTitles();
    }

    void ApplyImeColors() override
    {
        for (QPlainTextEdit *e : {w.memMemo(), w.memMonthlyMemo(), w.memNotebook(), w.scheduleManagerEditor()})
            if (e)
                ::ApplyImeColors(e);
        if (w.builtNotesView())
            ::ApplyImeColors(w.builtNotesView()->memNote());
    }

    void RepaintCalendar() override
    {
        w.calendarPage()->RepaintCalendar();
    }

private:
    TfrmQuillmereMainWindow &w;
};

void TfrmQuillmereMainWindow::ShowOptions()
{
    TMainWindowOptionsTarget target(*this);
    TfrmOptions dialog(target, m_prompter, this);
    if (RunOptionsDialog)
        RunOptionsDialog(dialog);
    else
        dialog.exec();
}
