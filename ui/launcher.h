#pragma once

#include "core/launch.h"

class TPrompter;

// The desktop as it is: programs started detached, documents and addresses
// handed to xdg-open once xdg-mime knows a program for their type.
TLaunchSystem DesktopLaunchSystem();

// Starts what a schedule names; a failure is told in an error box and gives
// false.
bool ExecuteShell(const TShellExecute &shell, TPrompter &prompter, const TLaunchSystem &system = DesktopLaunchSystem());
// Opens a web page or a mail address; a failure is told in the about box's
// words and gives false.
bool ExecuteAddress(const QString &address, TPrompter &prompter, const TLaunchSystem &system = DesktopLaunchSystem());
