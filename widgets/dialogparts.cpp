#include "widgets/dialogparts.h"

#include "widgets/helpcontext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

TDialogButtons OkCancelHelpButtons(QWidget *parent, int helpTopic)
{
    TDialogButtons b;
    b.box = new QDialogButtonBox(parent);
    b.ok = b.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    b.ok->setObjectName(QStringLiteral("btnOK"));
    b.ok->setDefault(true);
    b.cancel = b.box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    b.cancel->setObjectName(QStringLiteral("btnCancel"));
    b.help = b.box->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
    b.help->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(b.help, helpTopic);
    return b;
}

std::array<QCheckBox *, 7> AddWeekdayBoxes(QWidget *parent, QGridLayout *grid)
{
    const char *names[] = {"chkSunday", "chkMonday", "chkTuesday", "chkWednesday", "chkThursday", "chkFriday", "chkSaturday"};
    const char *captions[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
    std::array<QCheckBox *, 7> boxes{};
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(captions[i]), parent);
        box->setObjectName(QString::fromLatin1(names[i]));
        if (i == 0 || i == 6) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::WindowText, i == 0 ? Qt::red : Qt::blue);
            box->setPalette(pal);
        }
        boxes[size_t(i)] = box;
        grid->addWidget(box, i / 4, i % 4);
    }
    return boxes;
}
