#pragma once

#include <QtGlobal>

#include <span>

// The colours a schedule's row can be given from the day list's menu, in the
// menu's order. The first stands for the list's own colour (UseColor 0).
struct TScheduleColor
{
    int Tag;
    const char *Name;
    bool UseColor;
    qint32 Color; // 0x00BBGGRR
};

std::span<const TScheduleColor> ScheduleColors();
// The menu starts its second column at this entry (Silver).
constexpr int kScheduleColorSecondColumn = 9;
