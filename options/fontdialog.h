#pragma once

#include "core/font.h"

#include <QString>

class QWidget;

// The font dialog on a font, with its colour among the sixteen standard
// colours as the classic font dialog offers them; false when cancelled.
bool ChooseFontWithColor(QWidget *parent, TFontSpec &font);
// The colour dialog, any colour, with the program's five custom colours.
bool ChooseColorValue(QWidget *parent, TColor &color);
// "wavﾌｧｲﾙ (*.wav)" or any file, starting at the current file when it
// exists; empty when cancelled.
QString ChooseSoundFileName(QWidget *parent, const QString &current);
