#pragma once

// A page of the window: a sheet of the page control that owns its controls, their handlers and its view. The frame
// makes the sheets, gives each page what it shares (the pictures, the font, the jobs, the boxes) and hands it the
// notices of its controls; a page knows nothing of the others.

#include "app/shared/WorkerJobs.h"
#include "controls/framework/ImageList.h"
#include "platform/Dialogs.h"
#include "text/Function.h"

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

namespace tarnelo {

// The jobs that count together: a page's slow work, one at a time.
// The connection's state is read for the status bar, and for the notification-area icon's tip, as jobs of their own,
// which neither show the wait cursor nor hold back the others.
enum JobGroup : int { kProfileJobs, kTraceJobs, kSendJobs, kStatusJobs, kTrayJobs };

// The controls that would start another job of a page are off while one runs. A control turned off loses the
// keyboard; it gets it back when it comes on again, unless the user has put the focus elsewhere meanwhile.
inline void EnableForJobs(bool running, const std::vector<HWND>& controls, HWND& focusBefore) {
    const HWND focus = ::GetFocus();
    for (const HWND control : controls) {
        if (running && control == focus) {
            focusBefore = control;
        }
        ::EnableWindow(control, running ? FALSE : TRUE);
        if (!running && control == focusBefore) {
            focusBefore = nullptr;
            if (::GetFocus() == nullptr && ::GetActiveWindow() == ::GetAncestor(control, GA_ROOT)) {
                ::SetFocus(control);
            }
        }
    }
}

// What the frame lends a page.
struct PageContext {
    HINSTANCE instance = nullptr;
    HWND sheet = nullptr;                           // the page's sheet, which its controls stand on
    TCustomImageList* images = nullptr;             // ilIP, shown by the image buttons
    HFONT font = nullptr;                           // the window's, which the controls take as they are made
    IDialogs* dialogs = nullptr;                    // the window's boxes
    WorkerJobs* jobs = nullptr;                     // the window's jobs; a page's own run one at a time
    Function<void(std::exception_ptr)> showFailure; // what a button's handler threw, shown as the window's own
    Function<void(const std::string&)> showStatus;  // one line in the window's status bar
};

class Page {
public:
    // Creates the page's controls on its sheet, in tab order, at the DPI.
    virtual void CreateControls(const PageContext& context, int dpi) = 0;
    // Every control at its place and size for the DPI.
    virtual void LayOut(int dpi) = 0;
    // The labels, which take the size of their text in the window's font.
    virtual std::vector<HWND> Labels() const = 0;
    // A notice from one of the page's controls (WM_COMMAND); true when the page took it.
    virtual bool OnCommand(WORD id, WORD code, HWND control) = 0;
    // A job started or ended: the controls that would start another of the page's are on or off.
    virtual void JobsChanged() = 0;
    // The input method the control names, or null.
    virtual const wchar_t* ImeNameOf(HWND control) const = 0;

protected:
    // A page is the window's member, never deleted through this: no virtual destructor.
    ~Page() = default;
};

} // namespace tarnelo
