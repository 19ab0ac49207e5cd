#include "core/prompter.h"

#include <cstdio>
#include <utility>

namespace {
void printLine(const QString &text)
{
    QString oneLine = text;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    std::fprintf(stderr, "%s\n", oneLine.toUtf8().constData());
}
} // namespace

void TStderrPrompter::Error(const QString &text, const QString &) { printLine(text); }
void TStderrPrompter::Info(const QString &text, const QString &) { printLine(text); }
bool TStderrPrompter::Confirm(const QString &text, const QString &)
{
    printLine(text);
    return false;
}

void TDeferredPrompter::Error(const QString &text, const QString &caption)
{
    m_held.append({true, text, caption});
}

void TDeferredPrompter::Info(const QString &text, const QString &caption)
{
    m_held.append({false, text, caption});
}

bool TDeferredPrompter::Confirm(const QString &text, const QString &caption)
{
    return m_target.Confirm(text, caption);
}

void TDeferredPrompter::Flush()
{
    for (const THeld &held : std::exchange(m_held, {})) {
        if (held.error)
            m_target.Error(held.text, held.caption);
        else
            m_target.Info(held.text, held.caption);
    }
}
