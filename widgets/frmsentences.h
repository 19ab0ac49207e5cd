#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TPrompter;
class TTextEditMenu;

// 短文登録: a sentence for each of the 48 function-key combinations. The
// sentence of the key that is left is written when another key is chosen and
// when the dialog closes.
class TfrmSentences : public QDialog
{
    Q_OBJECT
public:
    // `prompter` outlives the dialog; `menu`, when given, is the text field's
    // context menu.
    TfrmSentences(TPrompter &prompter, TTextEditMenu *menu, QWidget *parent = nullptr);

    QListWidget *lstKeys() const { return m_lstKeys; }
    QLineEdit *edtSentence() const { return m_edtSentence; }
    QLabel *lblCannotRegister() const { return m_lblNote; }
    QPushButton *btnClose() const { return m_btnClose; }

    // "閉じる(&C)", Esc and the window's close box all close through here.
    void done(int result) override;

private:
    void keyChosen(int row);
    void loadKey(int row);
    // Writes the field under the key it belongs to; false (after the message)
    // when the text cannot be stored.
    bool storeCurrent();

    TPrompter &m_prompter;
    QListWidget *m_lstKeys = nullptr;
    QLineEdit *m_edtSentence = nullptr;
    QLabel *m_lblNote = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_btnHelp = nullptr;
    int m_current = -1;
};
