#pragma once

#include "search/search.h"

#include <QIcon>

// The picture of a kind of item in the lists that show several kinds: a
// tinted tile with the kind's first character, drawn here so it looks the
// same on every desktop theme.
QIcon SearchKindIcon(TSearchKind kind);
