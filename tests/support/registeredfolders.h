#pragma once

#include "core/profile.h"
#include "support/testhome.h"

// The program folder as "既定" and the test's data folder as "仕事", in that
// order, so 仕事 is the last entry of the folder menu.
inline void RegisterTwoFolders(const TTestHome &home)
{
    TProfileFile(home.settingsFile())
        .writeStrings(QStringLiteral("DataFolders"), {{QStringLiteral("DataFolderTitle1"), QStringLiteral("既定")},
                                                      {QStringLiteral("DataFolderName1"), home.programFolder()},
                                                      {QStringLiteral("DataFolderTitle2"), QStringLiteral("仕事")},
                                                      {QStringLiteral("DataFolderName2"), home.dataFolder()}});
}
