#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

// What one client of the single-instance socket has said so far. A later
// start says "activate\n"; the words may come in pieces. Anything longer
// than a word is not one of ours and is not listened to further.
class TActivationMessage
{
public:
    static constexpr qsizetype kMaxMessage = 64;

    // Takes what was received next; true the one time the client has asked
    // the running program to come forward.
    bool Hear(QByteArrayView received)
    {
        if (m_answered || m_heard.size() >= kMaxMessage)
            return false; // asked already, or not one of ours
        m_heard.append(received.first(std::min(received.size(), kMaxMessage - m_heard.size())));
        if (!m_heard.contains("activate"))
            return false;
        m_answered = true;
        return true;
    }

    bool Answered() const { return m_answered; }

private:
    QByteArray m_heard;
    bool m_answered = false;
};
