#pragma once

#include <QString>
#include <Qt>

// The text a HotKey setting is stored as ("Ctrl+F1", "Shift+Ctrl+PgDn"), made
// from a key pressed in the hot-key field. The field refuses a key with no
// modifier or with Shift alone and makes it Ctrl+Alt plus the key, so that a
// plain letter never becomes a key the whole desktop loses. Empty for a key
// that has no name in the stored form (a modifier pressed alone, a dead key).
QString HotKeyFieldText(int key, Qt::KeyboardModifiers modifiers);
