#include "widgets/editorhelpers.h"

#include "core/global.h"
#include "core/settingskeys.h"
#include "widgets/fontconv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCharFormat>

namespace {

const char *const kPreeditProperty = "qmPreeditPending";
const char *const kPreeditTextProperty = "qmPreeditText";

} // namespace

bool PreeditPositionsInUtf16(const QString &preedit, QList<QInputMethodEvent::Attribute> &attributes)
{
    const auto splitsPair = [&preedit](int i) {
        return i > 0 && i < preedit.size() && preedit.at(i).isLowSurrogate() && preedit.at(i - 1).isHighSurrogate();
    };
    bool countsCharacters = false;
    for (const QInputMethodEvent::Attribute &a : std::as_const(attributes))
        if (a.type == QInputMethodEvent::TextFormat && (splitsPair(a.start) || splitsPair(a.start + a.length)))
            countsCharacters = true;
    if (!countsCharacters)
        return false;
    // Character n starts at this UTF-16 position.
    QList<int> at;
    for (int i = 0; i < preedit.size(); ++i) {
        at.append(i);
        if (preedit.at(i).isHighSurrogate() && i + 1 < preedit.size() && preedit.at(i + 1).isLowSurrogate())
            ++i;
    }
    at.append(int(preedit.size()));
    const auto unit = [&at](int character) { return at.value(qBound(0, character, int(at.size()) - 1)); };
    for (QInputMethodEvent::Attribute &a : attributes) {
        if (a.type != QInputMethodEvent::TextFormat && a.type != QInputMethodEvent::Cursor)
            continue;
        const int start = unit(a.start);
        const int end = a.type == QInputMethodEvent::TextFormat ? unit(a.start + a.length) : start;
        a.start = start;
        if (a.type == QInputMethodEvent::TextFormat)
            a.length = end - start;
    }
    return true;
}

namespace {

// Remembers whether a preedit is pending and recolours the converted clause.
class TImeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TImeWatcher(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        auto *ime = static_cast<QInputMethodEvent *>(event);
        if (swallowEcho(*ime))
            return true;
        QObject *target = watched;
        // A plain-text editor receives the event on its viewport's parent.
        target->setProperty(kPreeditProperty, !ime->preeditString().isEmpty());
        target->setProperty(kPreeditTextProperty, ime->preeditString());
        if (!ime->preeditString().isEmpty() && !m_resending) {
            QList<QInputMethodEvent::Attribute> attrs = ime->attributes();
            bool changed = PreeditPositionsInUtf16(ime->preeditString(), attrs);
            for (QInputMethodEvent::Attribute &a : attrs) {
                if (!m_recolour || a.type != QInputMethodEvent::TextFormat)
                    continue;
                QTextCharFormat fmt = a.value.value<QTextFormat>().toCharFormat();
                // The clause being converted is the one the input method marks
                // with a background; the others keep what it reported.
                if (fmt.background().style() == Qt::NoBrush && !fmt.hasProperty(QTextFormat::BackgroundBrush))
                    continue;
                fmt.setForeground(m_foreground);
                fmt.setBackground(m_background);
                fmt.setFontUnderline(false);
                a.value = QVariant::fromValue(QTextFormat(fmt));
                changed = true;
            }
            if (changed) {
                QInputMethodEvent copy(ime->preeditString(), attrs);
                copy.setCommitString(ime->commitString(), ime->replacementStart(), ime->replacementLength());
                m_resending = true;
                QCoreApplication::sendEvent(watched, &copy);
                m_resending = false;
                return true;
            }
        }
        return false;
    }

    void setColours(const QColor &fg, const QColor &bg)
    {
        m_recolour = true;
        m_foreground = fg;
        m_background = bg;
    }

    // The word just committed by the program may come back from the input
    // method once more: ibus hands a preedit over again when it is reset, a
    // moment later, and by then the editor holds another day's text.
    void expectEcho(const QString &text)
    {
        m_echo = text;
        m_echoDeadline.setRemainingTime(kEchoWindowMs);
    }

private:
    static constexpr int kEchoWindowMs = 2000;
    bool swallowEcho(const QInputMethodEvent &ime)
    {
        // An empty update (the input method hiding its preedit) brings no
        // text and says nothing of what comes next.
        if (m_echo.isEmpty() || (ime.preeditString().isEmpty() && ime.commitString().isEmpty()))
            return false;
        const bool echo = !m_echoDeadline.hasExpired() && ime.preeditString().isEmpty()
                          && ime.commitString() == m_echo;
        // Anything else the input method sends first ends the watch: the user
        // is typing again, and nothing of that may be lost.
        m_echo.clear();
        return echo;
    }

    QString m_echo;
    QDeadlineTimer m_echoDeadline;
    bool m_recolour = false;
    bool m_resending = false;
    QColor m_foreground;
    QColor m_background;
};

TImeWatcher *watcherFor(QWidget *w)
{
    if (auto *existing = w->findChild<TImeWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto *watcher = new TImeWatcher(w);
    w->installEventFilter(watcher);
    return watcher;
}

} // namespace

void SetImeOn(QWidget *control)
{
    if (!control || !GetIMEAutoOn())
        return;
    QWidget *target = control;
    if (auto *view = qobject_cast<QAbstractItemView *>(control)) {
        // The label editor the view shows, if any.
        target = view->findChild<QLineEdit *>();
        if (!target)
            return;
    } else if (!qobject_cast<QLineEdit *>(control) && !qobject_cast<QPlainTextEdit *>(control)) {
        return;
    }
    target->setAttribute(Qt::WA_InputMethodEnabled, true);
    if (QApplication::focusWidget() == target)
        QGuiApplication::inputMethod()->show();
}

void TrackImeComposition(QWidget *control)
{
    if (control)
        watcherFor(control);
}

bool HasImeComposition(const QWidget *editor)
{
    return editor && editor->property(kPreeditProperty).toBool();
}

void CommitImeComposition(QWidget *editor)
{
    if (!HasImeComposition(editor))
        return;
    // The input method hands its text over through the focused editor.
    const QString text = editor->property(kPreeditTextProperty).toString();
    TImeWatcher *watcher = watcherFor(editor);
    if (QGuiApplication::focusObject() == editor)
        QGuiApplication::inputMethod()->commit();
    if (!HasImeComposition(editor)) {
        // Some input methods keep their own copy of the word after handing it
        // over, and would give it again at the next Return.
        watcher->expectEcho(text);
        QGuiApplication::inputMethod()->reset();
        return;
    }
    // No input method took it (none running, or the editor lost the focus
    // first): the text the user saw underlined goes in as typed, and the
    // input method forgets it, so it cannot turn up in the next day's text.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(text);
    QCoreApplication::sendEvent(editor, &commit);
    editor->setProperty(kPreeditProperty, false);
    watcher->expectEcho(text);
    QGuiApplication::inputMethod()->reset();
}

void ApplyImeColors(QPlainTextEdit *editor)
{
    if (!editor)
        return;
    const QColor fg = ColorToQColor(setting::IMEHenkanForegroundColor());
    const QColor bg = ColorToQColor(setting::IMEHenkanBackgroundColor());
    watcherFor(editor)->setColours(fg, bg);
}

void SetRichEditWordWrap(QPlainTextEdit *editor, bool on)
{
    if (!editor)
        return;
    watcherFor(editor); // every editor that wraps also tracks its composition
    editor->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    editor->setWordWrapMode(on ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
}

TTextLoad LoadTextIntoRichEdit(const QString &path, QPlainTextEdit *editor)
{
    watcherFor(editor);
    const QFileInfo info(path);
    const bool busy = info.exists() && info.size() > kBusyCursorLoadBytes;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    TTextLoad load = LoadTextFile(path);
    if (!load.exists)
        editor->clear();
    else if (load.ok)
        editor->setPlainText(load.text);
    if (busy)
        QApplication::restoreOverrideCursor();
    return load;
}

void ShowFieldEnabled(QWidget *field, bool on)
{
    field->setEnabled(on);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Button));
    field->setPalette(pal);
}

void SetBackgroundColor(QWidget *view, TColor color)
{
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, ColorToQColor(color));
    view->setPalette(pal);
}

QLineEdit *LineEditOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

#include "editorhelpers.moc"
