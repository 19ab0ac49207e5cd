#include "ical/icalmenu.h"

#include "core/prompter.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString kFilter = QStringLiteral("iCalendarファイル (*.ics);;すべてのファイル (*)");

QString askForFile(QWidget *window, TIcsMenu::TChoice choice)
{
    if (choice == TIcsMenu::chOpen)
        return QFileDialog::getOpenFileName(window, QStringLiteral("iCalendar形式のファイルを読み込む"),
                                            QFileInfo(TIcsCommands::DefaultFileName()).path(), kFilter);
    QString path = QFileDialog::getSaveFileName(window, QStringLiteral("iCalendar形式で書き出し"),
                                                TIcsCommands::DefaultFileName(), kFilter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    return path;
}

} // namespace

TIcsMenu::TIcsMenu(TOpenDataFolder &folder, TPrompter &prompter, const TClock &clock, QWidget *window)
    : QObject(window), m_commands(folder, clock), m_prompter(prompter), m_window(window)
{
    ChooseFile = [this](TChoice choice) { return askForFile(m_window, choice); };
    m_export = new QAction(QStringLiteral("iCalendar形式で書き出し(&I)..."), this);
    m_export->setObjectName(QStringLiteral("acExportICalendar"));
    m_import = new QAction(QStringLiteral("iCalendar形式のファイルを読み込む(&M)..."), this);
    m_import->setObjectName(QStringLiteral("acImportICalendar"));
    connect(m_export, &QAction::triggered, this, [this] { run(chSave); });
    connect(m_import, &QAction::triggered, this, [this] { run(chOpen); });
}

void TIcsMenu::AddTo(QMenu *menu)
{
    menu->addAction(m_export);
    menu->addAction(m_import);
}

void TIcsMenu::run(TChoice choice)
{
    const QString path = ChooseFile(choice);
    if (path.isEmpty())
        return;
    TIcsCommands::TOutcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    outcome = choice == chSave ? m_commands.Export(path) : m_commands.Import(path);
    QApplication::restoreOverrideCursor();
    if (outcome.ok)
        m_prompter.Info(outcome.message);
    else
        m_prompter.Error(outcome.message);
}
