#include "ui/mainwindow.h"

#include "core/appglobal.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "search/frmsearch.h"
#include "search/itemnavigator.h"
#include "search/relateditems.h"
#include "ui/application.h"
#include "widgets/frmkeywords.h"
#include "widgets/frmsentences.h"
#include "widgets/texteditmenu.h"
#include "widgets/textinsertion.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>

namespace {

// A memo's line is found again as it was written.
constexpr TFindOptions kExactly{true, false};
// Entries a related-items list shows at most.
constexpr int kRelatedLimit = 200;

} // namespace

void TfrmQuillmereMainWindow::createTypingAids()
{
    m_textEditMenu->setObjectName(QStringLiteral("KeyWordsMenu"));
    m_textEditMenu->SetClock(&m_clock);
    m_textEditMenu->LoadKeyWords();
    m_textEditMenu->FindRelated = [this](const QString &text) { return relatedEntries(text); };
    UseSentenceKeys();

    QAction *sentences =
        addCommand(QStringLiteral("acSentences"), QStringLiteral("短文登録(&T)..."), QStringLiteral("Ctrl+T"));
    connect(sentences, &QAction::triggered, this, &TfrmQuillmereMainWindow::ShowSentences);
    QAction *keyWords = action(QStringLiteral("acKeyWords"));
    keyWords->setProperty("unavailable", false);
    keyWords->setEnabled(true);
    keyWords->setStatusTip(QStringLiteral("キーワードの登録・編集"));
    keyWords->setToolTip(QStringLiteral("キーワードの登録・編集"));
    connect(keyWords, &QAction::triggered, this, &TfrmQuillmereMainWindow::ShowKeyWords);
}

void TfrmQuillmereMainWindow::ShowSentences()
{
    TfrmSentences dialog(m_prompter, m_textEditMenu, this);
    dialog.exec();
}

void TfrmQuillmereMainWindow::ShowKeyWords()
{
    TfrmKeyWords dialog(m_prompter, *m_textEditMenu, this);
    dialog.exec();
}

void TfrmQuillmereMainWindow::useTypingAidsIn(TfrmSearch *search)
{
    if (auto *field = search->findChild<QComboBox *>(QStringLiteral("cmbSearchText")))
        UseTextEditMenu(field, m_textEditMenu);
}

TRelatedEntryLists TfrmQuillmereMainWindow::relatedEntries(const QString &text)
{
    TItemNavigator &go = navigator();
    // What is looked through is what the user sees: every unsaved text,
    // the note page's included, is written first.
    SaveData();
    const TRelatedItems found =
        FindRelatedItems(text, RelatedSourcesOf(m_folder->Paths()), alarmTimer()->AlarmList(), kRelatedLimit);
    TRelatedEntryLists lists;
    for (int l = 0; l < rlListCount; ++l) {
        for (const TRelatedItem &item : found.Lists[l]) {
            std::function<void()> open;
            switch (item.Target) {
            case TRelatedItem::tgNotebook:
                open = [&go, item] { go.ShowNotebook(item.Word, kExactly); };
                break;
            case TRelatedItem::tgDailyMemo:
                open = [&go, item] { go.ShowDay(item.Date, item.Word, kExactly); };
                break;
            case TRelatedItem::tgMonthlyMemo:
                open = [&go, item] { go.ShowMonthlyMemo(item.Date, item.Word, kExactly); };
                break;
            case TRelatedItem::tgSchedule:
                open = [&go, item] { go.ShowSchedule(item.Schedule, item.Word, kExactly); };
                break;
            case TRelatedItem::tgToDo:
                open = [&go, item] { go.ShowToDo(item.Word); };
                break;
            case TRelatedItem::tgNotePage:
                open = [&go, item] { go.ShowNotePage(item.Path, item.Word, kExactly); };
                break;
            }
            lists.Lists[size_t(l)].append({item.Caption, std::move(open)});
        }
        lists.More[size_t(l)] = found.More[l];
    }
    if (!found.Error.isEmpty()) {
        // Shown once the menu has closed: a box over an open menu would
        // fight it for the mouse.
        connect(
            m_textEditMenu, &QMenu::aboutToHide, this,
            [this, error = found.Error] {
                QTimer::singleShot(0, this,
                                   [this, error] { m_prompter.Error(GeneralErrorText(error), Global().AppTitle); });
            },
            Qt::SingleShotConnection);
    }
    return lists;
}
