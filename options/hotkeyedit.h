#pragma once

#include <QLineEdit>

// The hot-key field: it shows the key as stored ("Ctrl+F1") and takes the
// next key pressed in it as the new one, refusing plain keys and Shift alone
// (they become Ctrl+Alt plus the key).
class THotKeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget *parent = nullptr);

    QString HotKey() const { return text(); }
    void SetHotKey(const QString &text) { setText(text); }

Q_SIGNALS:
    void hotKeyChanged(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
};
