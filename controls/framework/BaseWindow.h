#pragma once

// The base of every window of ours: it owns the window's handle, and its one procedure finds the object that
// belongs to the window (stored when the window is created, forgotten when it is gone) and hands it each message
// behind an error barrier. A window that holds the library's controls opts into their handshake once: it answers
// that it paints into a given DC, and hands the controls' owner-draw requests and notices back to them first; a
// top-level one also tells its controls where the keyboard focus goes, hands Enter and Escape that no control
// wanted to the button they click, and keeps the modal result that a button's click sets.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <exception>

namespace tarnelo {

// Runs one message handler behind the error barrier: what it throws goes to `failed`, whose answer becomes the
// message's result; nothing leaves for the system, which cannot take exceptions through its message dispatch.
template <typename Handle, typename Failed> LRESULT Guarded(Handle&& handle, Failed&& failed) noexcept {
    try {
        return handle();
    } catch (...) {
        try {
            return failed(std::current_exception());
        } catch (...) {
            return 0; // nothing is left that could show it
        }
    }
}

// What a window of ours is created with. A top-level window may leave its place to the system (CW_USEDEFAULT).
struct TWindowParams {
    const wchar_t* ClassName = nullptr;
    const wchar_t* Title = L"";
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND Parent = nullptr;
    int Id = 0; // a child's control id
    HINSTANCE Instance = nullptr;
};

class BaseWindow {
public:
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    HWND Handle() const noexcept { return hwnd_.get(); }

    // What the last click of a button with a modal result set (0: none).
    int ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int value) noexcept { modalResult_ = value; }

protected:
    // Whether the window holds controls of the library, and so keeps the handshake with them.
    enum class TControls { ctNone, ctLibrary };

    explicit BaseWindow(TControls controls = TControls::ctNone) noexcept : controls_(controls) {}
    // Destroys a window that is still there, without a word of it to the object that is going. Not virtual: a
    // window object is destroyed as what it is.
    ~BaseWindow();

    // Registers a window class whose procedure is the base's, once per instance and class name; throws the
    // failure's words with the system's reason when the system refuses.
    static void RegisterClass(WNDCLASSEXW windowClass, const char* failure);
    // Creates the window for this object; throws as RegisterClass does.
    void CreateHandle(const TWindowParams& params, const char* failure);
    // A top-level window with a client area of the size given, centred on the primary screen: a window the system
    // placed would only be moved there when it first shows.
    void CreateTopLevel(TWindowParams params, int clientWidth, int clientHeight, const char* failure);
    // Takes over a window that exists already (a control of the system's classes) through a subclass: its messages
    // go through the same dispatch and error barrier, and what HandleMessage leaves goes on to the control's own
    // procedure. The subclass goes with the window; the window, from then on the object's, goes with the object
    // (~BaseWindow destroys it when it is still there). Throws as RegisterClass does, leaving the window as it was.
    void Subclass(HWND control, const char* failure);
    // Shows a modal dialog box from a template; its messages come to this object through the same dispatch and
    // error barrier, and HandleMessage answers as a dialog procedure does (non-zero: handled; DefaultHandling
    // answers 0). Answers EndDialog's result, or -1 when the box could not be shown.
    INT_PTR RunModal(HINSTANCE instance, const wchar_t* dialogTemplate, HWND owner);
    // Destroys the window now, with every message it gets on the way still handled: the first line of a derived
    // destructor, while its members are whole.
    void DestroyHandle() noexcept;
    // Destroys the window, if it is still there, without a word of it to this object: for a derived destructor
    // whose members should hear nothing of the window's going. ~BaseWindow does it too.
    void DropHandle() noexcept;

    // One message; what is not handled goes to DefaultHandling.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const;
    // A handler threw: answers the message's result (the base: 0, and the error is dropped).
    virtual LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept;
    // The window is gone (its last message); the handle is forgotten already.
    virtual void HandleDestroyed() {}

    // With the controls' handshake: WM_PAINT with a DC in wParam paints into that DC (a control showing what lies
    // under it). The base paints nothing there and leaves the screen's update region alone.
    virtual void PaintInto(HDC dc);
    // WM_PAINT for the screen, for a window that draws something of its own: PaintInto with the paint's DC.
    LRESULT PaintOnScreen();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    // Handles one message behind the error barrier; after the window's last one, forgets it.
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool Handshake(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool TopLevel() const noexcept;
    // Tells every control of the window the message, until one answers non-zero; answers that.
    LRESULT TellControls(UINT message, WPARAM wParam, LPARAM lParam) const;

    TControls controls_;
    bool watchingFocus_ = false; // joined the thread's focus watch, which ~BaseWindow leaves
    enum class TMode { wmWindow, wmSubclass, wmDialog };
    TMode mode_ = TMode::wmWindow;  // a window of our class, a control taken over (Subclass) or a dialog box
    WNDPROC controlProc_ = nullptr; // a control taken over: its own procedure
    int modalResult_ = 0;
    win32::unique_hwnd hwnd_;
};

} // namespace tarnelo
