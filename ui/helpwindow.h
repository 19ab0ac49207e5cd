#pragma once

#include <QUrl>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

// The program's own help viewer, for desktops where no browser is set: the
// pages in a text browser, with back, forward, the contents and a search
// over every page (the contents page's own search box needs a browser's
// scripts, which this viewer does not run).
class TfrmHelp : public QWidget
{
    Q_OBJECT
public:
    TfrmHelp(const QString &folder, QWidget *parent = nullptr);

    void ShowUrl(const QUrl &url);
    // Lists the pages holding every word, as links.
    void Search(const QString &words);
    void FocusSearch();

    QUrl source() const;
    QString shownText() const;

private:
    QString m_folder;
    QTextBrowser *m_browser;
    QLineEdit *m_search;
};
