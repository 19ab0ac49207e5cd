#include "widgets/frmsentences.h"

#include "core/cp932.h"
#include "core/errors.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "core/typingaids.h"
#include "widgets/helpcontext.h"
#include "widgets/texteditmenu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TfrmSentences::TfrmSentences(TPrompter &prompter, TTextEditMenu *menu, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmSentences"));
    setWindowTitle(QStringLiteral("短文登録"));

    m_lstKeys = new QListWidget(this);
    m_lstKeys->setObjectName(QStringLiteral("lstKeys"));
    for (int i = 0; i < kSentenceKeyCount; ++i)
        m_lstKeys->addItem(SentenceKeyName(i));
    m_lstKeys->setMinimumWidth(m_lstKeys->fontMetrics().horizontalAdvance(QStringLiteral("Shift + F12")) + 48);
    auto *keysLabel = new QLabel(QStringLiteral("ｷｰ(&K)："), this);
    keysLabel->setBuddy(m_lstKeys);

    m_edtSentence = new QLineEdit(this);
    m_edtSentence->setObjectName(QStringLiteral("edtSentence"));
    m_edtSentence->setMinimumWidth(m_edtSentence->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    if (menu)
        UseTextEditMenu(m_edtSentence, menu);
    auto *sentenceLabel = new QLabel(QStringLiteral("短文(&T)："), this);
    sentenceLabel->setBuddy(m_edtSentence);
    m_lblNote = new QLabel(QStringLiteral("※このｷｰには短文登録できません"), this);
    m_lblNote->setObjectName(QStringLiteral("lblCannotRegister"));
    m_lblNote->setVisible(false);

    m_btnClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
    m_btnHelp->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(m_btnHelp, htSentences);
    m_btnClose->setAutoDefault(false);
    m_btnHelp->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(keysLabel, 0, 0);
    grid->addWidget(m_lstKeys, 1, 0, 4, 1);
    grid->addWidget(sentenceLabel, 0, 1);
    grid->addWidget(m_edtSentence, 1, 1);
    grid->addWidget(m_lblNote, 2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_btnClose);
    buttons->addWidget(m_btnHelp);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 5, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    connect(m_lstKeys, &QListWidget::currentRowChanged, this, &TfrmSentences::keyChosen);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The first key, its sentence in the field.
    const QSignalBlocker quiet(m_lstKeys);
    m_lstKeys->setCurrentRow(0);
    loadKey(0);
    resize(sizeHint().width(), 300);
}

void TfrmSentences::loadKey(int row)
{
    m_current = row;
    const bool allowed = SentenceKeyAllowed(row);
    m_edtSentence->setText(ReadSentence(row));
    m_edtSentence->setEnabled(allowed);
    m_lblNote->setVisible(!allowed);
}

bool TfrmSentences::storeCurrent()
{
    if (m_current < 0)
        return true;
    const QString text = m_edtSentence->text();
    if (text == ReadSentence(m_current))
        return true;
    if (const std::optional<TUnencodable> bad = FirstCp932Unencodable(text)) {
        m_prompter.Error(UnencodableMessage(*bad));
        m_edtSentence->setFocus();
        m_edtSentence->setSelection(int(bad->position), int(bad->length));
        return false;
    }
    try {
        WriteSentence(m_current, text);
    } catch (const EQuillmereError &e) {
        m_prompter.Error(e.message());
        return false;
    }
    return true;
}

void TfrmSentences::keyChosen(int row)
{
    if (row == m_current || row < 0)
        return;
    if (!storeCurrent()) {
        // The text that cannot be stored stays in front of the user, under its key.
        const QSignalBlocker quiet(m_lstKeys);
        m_lstKeys->setCurrentRow(m_current);
        return;
    }
    loadKey(row);
}

void TfrmSentences::done(int result)
{
    if (!storeCurrent())
        return;
    QDialog::done(result);
}
