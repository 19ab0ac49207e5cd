#include "schedule/execfiledialog.h"

#include "core/helptopics.h"
#include "schedule/alarm.h"
#include "widgets/helpcontext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kShowNormal = 5, kShowMaximized = 3, kShowMinimized = 2;
} // namespace

TfrmExecFile::TfrmExecFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmExecFile"));
    setWindowTitle(QStringLiteral("ﾌｧｲﾙ起動"));
    auto *grid = new QGridLayout;
    const auto row = [&](int r, const QString &caption, QLineEdit *&edit, const char *name, QPushButton *browse) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        if (browse)
            grid->addWidget(browse, r, 2);
    };
    auto *browseFile = new QPushButton(QStringLiteral("参照..."), this);
    browseFile->setObjectName(QStringLiteral("btnBrowseFile"));
    auto *browseFolder = new QPushButton(QStringLiteral("参照..."), this);
    browseFolder->setObjectName(QStringLiteral("btnBrowseFolder"));
    row(0, QStringLiteral("起動ファイル名(&F)："), m_fileName, "edtFileName", browseFile);
    row(1, QStringLiteral("コマンドライン(&C)："), m_commandLine, "edtCommandLine", nullptr);
    row(2, QStringLiteral("起動フォルダ(&S)："), m_folder, "edtStartupFolder", browseFolder);
    m_windowSize = new QComboBox(this);
    m_windowSize->setObjectName(QStringLiteral("cmbWindowSize"));
    m_windowSize->addItems({QStringLiteral("通常"), QStringLiteral("最大"), QStringLiteral("最小")});
    auto *sizeLabel = new QLabel(QStringLiteral("ウィンドウサイズ(&W)："), this);
    sizeLabel->setBuddy(m_windowSize);
    grid->addWidget(sizeLabel, 3, 0);
    grid->addWidget(m_windowSize, 3, 1, Qt::AlignLeft);
    grid->setColumnMinimumWidth(1, 320);
    connect(browseFile, &QPushButton::clicked, this, &TfrmExecFile::browseFile);
    connect(browseFolder, &QPushButton::clicked, this, &TfrmExecFile::browseFolder);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(help, htSchedule);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

void TfrmExecFile::Load(const TAlarm &record)
{
    const TShellExecute &shell = record.ShellExecute;
    if (record.ExecuteType == etShellExecute) {
        m_fileName->setText(shell.FileName);
        m_commandLine->setText(shell.Parameters);
        m_folder->setText(shell.Directory);
        m_windowSize->setCurrentIndex(shell.ShowCmd == kShowMinimized ? 2 : shell.ShowCmd == kShowMaximized ? 1 : 0);
    } else {
        m_fileName->clear();
        m_commandLine->clear();
        m_folder->clear();
        m_windowSize->setCurrentIndex(0);
    }
    m_fileName->setFocus();
}

void TfrmExecFile::Store(TAlarm &record) const
{
    const QString file = m_fileName->text().trimmed();
    if (file.isEmpty()) {
        record.ExecuteType = etNothing;
        return;
    }
    record.ExecuteType = etShellExecute;
    TShellExecute &shell = record.ShellExecute;
    shell.FileName = file;
    shell.Parameters = m_commandLine->text().trimmed();
    shell.Directory = m_folder->text().trimmed();
    const int sizes[] = {kShowNormal, kShowMaximized, kShowMinimized};
    shell.ShowCmd = sizes[std::max(0, m_windowSize->currentIndex())];
}

void TfrmExecFile::browseFile()
{
    // Programs here seldom carry an extension, so "all files" matches every
    // name rather than only names with a dot.
    QFileDialog dialog(this, QStringLiteral("起動ﾌｧｲﾙの選択"), QFileInfo(m_fileName->text()).path(),
                       QStringLiteral("すべてのﾌｧｲﾙ(*);;実行ﾌｧｲﾙ(*.exe *.sh *.AppImage);;文書ﾌｧｲﾙ(*.txt *.doc)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Wide enough that the size and date columns are not cut short.
    dialog.resize(760, 460);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_fileName->setText(dialog.selectedFiles().first());
}

void TfrmExecFile::browseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("起動フォルダの指定"), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(folder);
}
