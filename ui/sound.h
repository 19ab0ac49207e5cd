#pragma once

class QString;

// Plays `fileName` when it names an existing file, else the desktop's
// information sound ("dialog-information" of its sound theme). Returns at
// once; without a sound server or a sound device nothing is heard and
// nothing is shown.
void PlayNotifySound(const QString &fileName);
