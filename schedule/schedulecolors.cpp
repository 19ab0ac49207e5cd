#include "schedule/schedulecolors.h"

namespace {

constexpr TScheduleColor kColors[] = {
    {-1, "pmnuColorDefault", false, 0},     {1, "pmnuColorBlack", true, 0x000000},
    {2, "pmnuColorMarloon", true, 0x000080}, {3, "pmnuColorGreen", true, 0x008000},
    {4, "pmnuColorOlive", true, 0x008080},   {5, "pmnuColorNavy", true, 0x800000},
    {6, "pmnuColorPurple", true, 0x800080},  {7, "pmnuColorTeal", true, 0x808000},
    {8, "pmnuColorGray", true, 0x808080},    {9, "pmnuColorSilver", true, 0xC0C0C0},
    {10, "pmnuColorRed", true, 0x0000FF},    {11, "pmnuColorLime", true, 0x00FF00},
    {12, "pmnuColorYellow", true, 0x00FFFF}, {13, "pmnuColorBlue", true, 0xFF0000},
    {14, "pmnuColorFuchsia", true, 0xFF00FF}, {15, "pmnuColorAqua", true, 0xFFFF00},
    {16, "pmnuColorWhite", true, 0xFFFFFF},
};

} // namespace

std::span<const TScheduleColor> ScheduleColors()
{
    return kColors;
}
