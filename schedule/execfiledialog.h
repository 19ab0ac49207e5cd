#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TAlarm;

// Chooses the file a schedule starts (ﾌｧｲﾙ起動): the file, its command line,
// the folder it starts in and its window size.
class TfrmExecFile : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExecFile(QWidget *parent = nullptr);

    // Shows what `record` starts; a record that starts nothing shows empty fields.
    void Load(const TAlarm &record);
    // Writes the fields into `record`: an empty file name means it starts nothing.
    void Store(TAlarm &record) const;

    QLineEdit *edtFileName() const { return m_fileName; }
    QLineEdit *edtCommandLine() const { return m_commandLine; }
    QLineEdit *edtStartupFolder() const { return m_folder; }
    QComboBox *cmbWindowSize() const { return m_windowSize; }

private:
    void browseFile();
    void browseFolder();

    QLineEdit *m_fileName;
    QLineEdit *m_commandLine;
    QLineEdit *m_folder;
    QComboBox *m_windowSize;
};
