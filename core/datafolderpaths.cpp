#include "core/datafolderpaths.h"

#include "core/appglobal.h"

TDataFolderPaths::TDataFolderPaths(const QString &folder) : m_folder(WithTrailingSlash(folder)) {}
