#pragma once

#include "texts/upcoming.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The height of one row of the upcoming-schedules grid: nothing for an empty
// day, so that days without entries vanish; otherwise a little more than a
// line per line of text, plus one line of air below.
int UpcomingRowHeight(const QString &content, int textHeight);

// "今後の予定": the greeting and the coming week, shown once start-up has
// finished and, when the user wants it, at the exit. Its check box turns the
// showing off for the next time; OK and Esc both write what it says.
class TfrmShowSchedules : public QDialog
{
    Q_OBJECT
public:
    enum TShowMode { smStartUp, smClosing };

    // `upcoming` comes from BuildUpcomingSchedules, the same rows the
    // command-line agenda prints.
    TfrmShowSchedules(TShowMode mode, const TUpcomingSchedules &upcoming, QWidget *parent = nullptr);
    ~TfrmShowSchedules() override;

    TShowMode mode() const { return m_mode; }
    QLabel *lblGreetings() const { return m_lblGreetings; }
    QTableWidget *grdSchedules() const { return m_grdSchedules; }
    QCheckBox *chkShowSchedules() const { return m_chkShowSchedules; }
    QPushButton *btnOK() const { return m_btnOK; }

protected:
    void done(int result) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutGrid();
    void keepOnTop();

    TShowMode m_mode;
    QLabel *m_lblGreetings;
    QTableWidget *m_grdSchedules;
    QCheckBox *m_chkShowSchedules;
    QPushButton *m_btnOK;
    bool m_written = false;
};
