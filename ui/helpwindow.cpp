#include "ui/helpwindow.h"

#include "core/helptopics.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

TfrmHelp::TfrmHelp(const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_folder(folder), m_browser(new QTextBrowser(this)), m_search(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Quillmere ヘルプ"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_browser->setObjectName(QStringLiteral("brwHelp"));
    m_browser->setSearchPaths({folder});
    // Addresses on the web go to the desktop; the pages stay here.
    m_browser->setOpenExternalLinks(true);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Quillmere ヘルプ") : title + QStringLiteral(" - Quillmere ヘルプ"));
    });

    auto *back = new QPushButton(QStringLiteral("戻る(&B)"), this);
    auto *forward = new QPushButton(QStringLiteral("進む(&F)"), this);
    auto *contents = new QPushButton(QStringLiteral("目次(&C)"), this);
    auto *find = new QPushButton(QStringLiteral("検索(&S)"), this);
    back->setObjectName(QStringLiteral("btnBack"));
    forward->setObjectName(QStringLiteral("btnForward"));
    contents->setObjectName(QStringLiteral("btnContents"));
    find->setObjectName(QStringLiteral("btnSearch"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { ShowUrl(HelpTopicUrl(m_folder, htContents)); });

    m_search->setObjectName(QStringLiteral("edtHelpSearch"));
    m_search->setPlaceholderText(QStringLiteral("探す言葉"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Search(m_search->text()); });
    connect(find, &QPushButton::clicked, this, [this] { Search(m_search->text()); });

    auto *bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(contents);
    bar->addSpacing(12);
    bar->addWidget(m_search, 1);
    bar->addWidget(find);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(720, 600);
}

void TfrmHelp::ShowUrl(const QUrl &url)
{
    m_browser->setSource(url);
}

void TfrmHelp::FocusSearch()
{
    m_search->setFocus();
    m_search->selectAll();
}

void TfrmHelp::Search(const QString &words)
{
    m_search->setText(words);
    const QList<THelpHit> hits = SearchHelp(m_folder, words);
    QString html = QStringLiteral("<html><head><title>検索</title></head><body><h1>「%1」の検索結果</h1>")
                       .arg(words.trimmed().toHtmlEscaped());
    if (words.trimmed().isEmpty())
        html += QStringLiteral("<p>探す言葉を入れてください。</p>");
    else if (hits.isEmpty())
        html += QStringLiteral("<p>この言葉を含むページはありません。</p>");
    for (const THelpHit &hit : hits)
        html += QStringLiteral("<p><a href=\"%1\"><b>%2</b></a><br>%3</p>")
                    .arg(QUrl::fromLocalFile(QDir(m_folder).filePath(hit.File)).toString().toHtmlEscaped(),
                         hit.Title.toHtmlEscaped(), hit.Excerpt.toHtmlEscaped());
    html += QStringLiteral("</body></html>");
    m_browser->setHtml(html);
    setWindowTitle(QStringLiteral("検索 - Quillmere ヘルプ"));
}

QUrl TfrmHelp::source() const
{
    return m_browser->source();
}

QString TfrmHelp::shownText() const
{
    return m_browser->toPlainText();
}
