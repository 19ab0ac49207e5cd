#pragma once

#include "core/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Records every message and answers questions from a script (No when the
// script runs out), so tests can assert the exact texts shown.
class TScriptedPrompter final : public TPrompter
{
public:
    struct Message
    {
        QString kind; // "error", "info" or "confirm"
        QString text;
        QString caption;
    };

    QList<Message> messages;
    QList<bool> answers;
    // Runs while a message is "up", as a real box's event loop would run
    // whatever events arrive meanwhile.
    std::function<void()> onMessage;

    void Error(const QString &text, const QString &caption = {}) override { shown({QStringLiteral("error"), text, caption}); }
    void Info(const QString &text, const QString &caption = {}) override { shown({QStringLiteral("info"), text, caption}); }
    bool Confirm(const QString &text, const QString &caption = {}) override
    {
        shown({QStringLiteral("confirm"), text, caption});
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
    QStringList kinds() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.kind;
        return out;
    }
    void clear() { messages.clear(); }

private:
    void shown(const Message &m)
    {
        messages.append(m);
        if (onMessage)
            onMessage();
    }
};
