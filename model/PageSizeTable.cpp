/*
 * Serves page-size rows from a fixed A4-to-A1 list plus one printer row shared by the whole
 * process. The printer page is stored long side first, so 210 by 297 becomes 297, 210.
 */
#include "model/PageSizeTable.h"

#include <algorithm>

namespace {

constexpr CPageSizeRow kA4{297, 210};
constexpr CPageSizeRow kStandardRows[CPageSizeTable::kPrinterRow] = {kA4, {420, 297}, {594, 420}, {840, 594}};

}  // namespace

CPageSizeRow CPageSizeTable::s_printerPage = kA4;

CPageSizeRow CPageSizeTable::Row(int row)
{
    // Out-of-range rows are clamped, so -1 gives A4 and 9 gives the printer row.
    row = std::clamp(row, 0, kRows - 1);
    return row == kPrinterRow ? s_printerPage : kStandardRows[row];
}

void CPageSizeTable::SetPrinterPage(int widthMm, int heightMm)
{
    s_printerPage = {std::max(widthMm, heightMm), std::min(widthMm, heightMm)};
}

void CPageSizeTable::ResetPrinterPage() { s_printerPage = kA4; }
