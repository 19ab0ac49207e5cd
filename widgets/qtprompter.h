#pragma once

#include "core/prompter.h"

class QWidget;

// The prompter of the running program: real message boxes, captioned with the
// application title unless a caption is given.
class TMessageBoxPrompter final : public TPrompter
{
public:
    explicit TMessageBoxPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    // Nobody may be there to answer (the session is ending, a signal asked
    // the program to stop): messages go to standard error instead of a box
    // that would hold the exit for ever, and questions are answered No.
    void setUnattended(bool on) { m_unattended = on; }

    void Error(const QString &text, const QString &caption = {}) override;
    void Info(const QString &text, const QString &caption = {}) override;
    bool Confirm(const QString &text, const QString &caption = {}) override;

private:
    QWidget *m_parent;
    bool m_unattended = false;
    TStderrPrompter m_stderr;
};

// Message texts keep the stored "\r\n"; a box wants plain line breaks.
QString MessageBoxText(const QString &text);
