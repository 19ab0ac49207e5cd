#pragma once

#include <QComboBox>

#include <functional>

// An editable combo box that completes what is typed with the first list
// entry beginning with it, the completed part selected so that typing on
// replaces it. Backspace and Delete never complete, so a completion can be
// taken back.
class TZoAutoCompleteComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TZoAutoCompleteComboBox(QWidget *parent = nullptr);

    bool Complete() const { return m_complete; }
    void SetComplete(bool on) { m_complete = on; }
    // The shortest typed text that is completed.
    int MinLengthComplete() const { return m_minLength; }
    void SetMinLengthComplete(int length) { m_minLength = length; }

    // Told before a completion with the last key pressed; it may change what
    // is appended or clear `doComplete`.
    std::function<void(int key, QString &completeWith, bool &doComplete)> OnComplete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void complete(const QString &typed);

    bool m_complete = true;
    int m_minLength = 0;
    int m_lastKey = 0;
};
