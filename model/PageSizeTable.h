#pragma once
// The table of standard sheets the page size dialog offers: A4 to A1 and the
// printer's page, in millimetres.
struct CPageSizeRow {
    int longSide;   // millimetres
    int shortSide;
};

// The page-size table: A4, A3, A2, A1 and the printer's page, which keeps the
// last printer size read for the rest of the run (A4 until one is read).
class CPageSizeTable {
public:
    static constexpr int kRows = 5;
    static constexpr int kPrinterRow = 4;

    static CPageSizeRow Row(int row);
    // The printer's page (either orientation) becomes the printer row.
    static void SetPrinterPage(int widthMm, int heightMm);
    // Back to A4, as at the start of a run.
    static void ResetPrinterPage();

private:
    // The printer row: what the page size dialog read last in this run.
    static CPageSizeRow s_printerPage;
};
