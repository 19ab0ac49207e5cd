#include "folder/frmeditdatafolder.h"

#include "core/appglobal.h"
#include "core/prompter.h"
#include "folder/datafolderlist.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString chooseWithFileDialog(QWidget *parent, const QString &caption, const QString &start)
{
    // The chooser offers a new folder as well, so a folder can be made here.
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

} // namespace

TfrmEditDataFolder::TfrmEditDataFolder(TPrompter &prompter, const TDataFolderList &list, qsizetype editedRow,
                                       QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_list(list), m_editedRow(editedRow), m_chooseFolder(chooseWithFileDialog)
{
    setObjectName(QStringLiteral("TfrmEditDataFolder"));
    const bool editing = editedRow >= 0;
    setWindowTitle(editing ? datafoldertext::EditCaption() : datafoldertext::RegisterCaption());

    m_edtTitle = new QLineEdit(this);
    m_edtTitle->setObjectName(QStringLiteral("edtTitle"));
    m_edtPath = new QLineEdit(this);
    m_edtPath->setObjectName(QStringLiteral("edtPath"));
    m_edtPath->setReadOnly(true);
    m_edtPath->setMinimumWidth(m_edtPath->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 36);
    m_btnBrowse = new QPushButton(QStringLiteral("参照(&B)..."), this);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    m_btnBrowse->setAutoDefault(false);
    connect(m_btnBrowse, &QPushButton::clicked, this, &TfrmEditDataFolder::browse);

    auto *titleLabel = new QLabel(QStringLiteral("名称(&N):"), this);
    titleLabel->setBuddy(m_edtTitle);
    auto *pathLabel = new QLabel(QStringLiteral("データフォルダ(&F):"), this);
    pathLabel->setBuddy(m_btnBrowse);

    m_lblWarning = new QLabel(this);
    m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
    QPalette warn = m_lblWarning->palette();
    warn.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    m_lblWarning->setPalette(warn);
    auto *note = new QLabel(datafoldertext::CreateNote().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    note->setObjectName(QStringLiteral("lblNote"));

    if (editing) {
        m_edtTitle->setText(list.row(editedRow).title);
        m_edtPath->setText(list.row(editedRow).path);
        const QString warning = list.ProtectionWarning(editedRow);
        m_edtPath->setEnabled(warning.isEmpty());
        m_btnBrowse->setEnabled(warning.isEmpty());
        m_lblWarning->setText(warning);
        m_lblWarning->setVisible(!warning.isEmpty());
    } else {
        m_lblWarning->hide();
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEditDataFolder::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(titleLabel, 0, 0);
    grid->addWidget(m_edtTitle, 0, 1, 1, 2);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(m_edtPath, 1, 1);
    grid->addWidget(m_btnBrowse, 1, 2);
    grid->addWidget(m_lblWarning, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_edtTitle, m_edtPath);
    setTabOrder(m_edtPath, m_btnBrowse);
    setTabOrder(m_btnBrowse, ok);
    setTabOrder(ok, cancel);
    m_edtTitle->setFocus();
}

QString TfrmEditDataFolder::title() const
{
    return m_edtTitle->text();
}

QString TfrmEditDataFolder::path() const
{
    return m_edtPath->text();
}

void TfrmEditDataFolder::browse()
{
    QString start = m_edtPath->text().trimmed();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString chosen = m_chooseFolder(this, datafoldertext::BrowseCaption(), start);
    if (chosen.isEmpty())
        return;
    m_edtPath->setText(WithTrailingSlash(QDir::cleanPath(chosen)));
}

void TfrmEditDataFolder::accept()
{
    const auto failure = m_list.CheckEntry(title(), path(), m_editedRow);
    if (!failure) {
        QDialog::accept();
        return;
    }
    m_prompter.Error(failure->message);
    QLineEdit *field = failure->field == TDataFolderList::dfTitle ? m_edtTitle : m_edtPath;
    field->setFocus();
    if (failure->selectLength < 0)
        field->selectAll();
    else
        field->setSelection(int(failure->selectFrom), int(failure->selectLength));
}
