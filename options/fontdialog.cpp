#include "options/fontdialog.h"

#include "widgets/fontconv.h"
#include "widgets/zocolorpickcombobox.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

bool ChooseFontWithColor(QWidget *parent, TFontSpec &font)
{
    QFontDialog dialog(FontSpecToQFont(font), parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The colour row the classic dialog has in its effects.
    auto *picker = new TZoColorPickComboBox(&dialog);
    picker->setObjectName(QStringLiteral("cmbFontColor"));
    picker->SetColorValue(clr::isSystem(font.color) ? QColorToColor(ColorToQColor(font.color)) : font.color);
    // Beside underline and strike-out, where the classic dialog has it.
    QLayout *effects = nullptr;
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
        if (!group->findChildren<QCheckBox *>().isEmpty())
            effects = group->layout();
    auto *label = new QLabel(QStringLiteral("色(&C):"), &dialog);
    label->setBuddy(picker);
    if (effects) {
        effects->addWidget(label);
        effects->addWidget(picker);
    } else if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        grid->addWidget(label, grid->rowCount(), 0);
        grid->addWidget(picker, grid->rowCount(), 0);
    }
    dialog.resize(dialog.sizeHint().expandedTo(QSize(600, 480)));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TColor before = font.color;
    font = QFontToFontSpec(dialog.selectedFont(), picker->ColorValue());
    // A system colour the user left alone stays a system colour.
    if (clr::isSystem(before) && picker->ColorValue() == QColorToColor(ColorToQColor(before)))
        font.color = before;
    return true;
}

bool ChooseColorValue(QWidget *parent, TColor &color)
{
    // The custom colour slots as the program has always preset them.
    const TColor custom[] = {0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xE1FFFF, 0xF0F0FF};
    for (int i = 0; i < 5; ++i)
        QColorDialog::setCustomColor(i, ColorToQColor(custom[i]));
    const QColor chosen = QColorDialog::getColor(ColorToQColor(color), parent, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return false;
    color = QColorToColor(chosen);
    return true;
}

QString ChooseSoundFileName(QWidget *parent, const QString &current)
{
    const QString start = QFileInfo::exists(current) ? current : QString();
    QFileDialog dialog(parent, QString(), start, QStringLiteral("wavﾌｧｲﾙ (*.wav);;すべてのﾌｧｲﾙ (*)"));
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!start.isEmpty())
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
