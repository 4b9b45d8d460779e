#pragma once
// The toolkit's print dialog answered as a person prints into a PDF file: the
// next print job's dialog opens with the file printer chosen, PDF as its
// format, the file named and the paper given, and its Print button is pressed
// once the printer shows in its list. The dialog is the real one and hands
// the job what it hands a person's job; the job writes the file before the
// print command returns.
#include <gtest/gtest.h>

#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/paper.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>

class CSpecialPrintDlg;
class wxImage;
class wxPrintout;

// A page of a printout as a printer of dpi dots an inch prints it on paper of
// pagePixels, drawn into a white picture of pictureSize (the page, or a
// smaller picture the page is drawn on at its own size).
wxImage PrintedPage(wxPrintout& printout, int page, wxSize pagePixels, int dpi, wxSize pictureSize);

// The program's print dialog answered with a scale (or fitted to the page,
// when the scale is the one the dialog shows) and the current sheet or every
// sheet, and OK.
std::function<int(CSpecialPrintDlg&)> PrintOptionsAnswer(const wxString& scale, bool fit, bool allSheets);
// The program's print dialog worked on the screen with keys, as a person
// works it: the space bar on "По размеру страницы" ticks it when fit is set,
// the scale the dialog then shows goes into *shown, and Return presses OK
// (Escape Cancel when ok is not set). For DialogOnScreen.
std::function<void(CSpecialPrintDlg&)> PrintOptionsKeys(bool fit, bool ok, wxString* shown);

// While it lives, the toolkit lists no printer at all, not even the one that
// prints into a file: a machine where nothing can print. (Its print servers
// are switched off in its settings, which are put back at the end.)
class NoPrinters {
public:
    NoPrinters();
    ~NoPrinters();
    NoPrinters(const NoPrinters&) = delete;
    NoPrinters& operator=(const NoPrinters&) = delete;

private:
    char* m_servers = nullptr;
};

// The toolkit's page set-up dialog on the screen; null when none is.
void* ShownPageSetupDialog();

class PrintToFileAnswer : public wxModalDialogHook {
public:
    // The page the dialog handed to the job, in millimetres in the page's
    // orientation: the paper, and the printable area on it from the paper's
    // top-left corner (the set-up's margins turn with the page).
    struct Page {
        double paperWidth = 0, paperHeight = 0;
        double left = 0, top = 0, width = 0, height = 0;

        // The printable area in a picture of the paper at so many dots per
        // millimetre.
        wxRect PrintableDots(double dotsPerMM) const;
    };

    // paper: wxPAPER_NONE with a size in millimetres for a paper of that
    // size; orientation: wxPORTRAIT or wxLANDSCAPE, 0 for the one the
    // program asks for.
    explicit PrintToFileAnswer(const wxString& pdf, wxPaperSize paper = wxPAPER_A4, wxSize size = wxSize(),
                               int orientation = 0);
    ~PrintToFileAnswer() override;

    // After the job began.
    const Page& GetPage() const { return m_page; }
    bool JobBegan() const { return m_began; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    void PressPrintWhenReady();
    static void OnBeginPrint(void* operation, void* context, void* self);

    wxString m_pdf;
    wxPaperSize m_paper;
    wxSize m_size;
    int m_orientation;
    wxTimer m_timer;
    int m_waited = 0;
    bool m_answered = false;
    bool m_began = false;
    Page m_page;
};
