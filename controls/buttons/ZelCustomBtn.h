#pragma once

// TZelCustomBtn, the base of the library's push buttons: the native button's messages, hover, press, drop-down and
// default look, and the paint that puts face and contents on the screen in one BitBlt. TZelButton publishes its
// properties. Include controls/buttons/ZelButton.h.

#include "controls/buttons/ButtonLayout.h"
#include "controls/buttons/DropDownGate.h"
#include "controls/buttons/TextPlacement.h"
#include "controls/buttons/VisualStyles.h"
#include "controls/buttons/ZelCaptionStyle.h"
#include "controls/buttons/ZelCustomBtnSkinner.h"
#include "controls/drawing/Bitmap.h"
#include "controls/drawing/Font.h"
#include "controls/framework/Action.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/Change.h"
#include "controls/framework/Component.h"
#include "controls/framework/PopupMenu.h"
#include "platform/win32/Handles.h"
#include "text/Function.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

namespace tarnelo {

// The native button is taken over through the window base's subclass mode: its messages come to HandleMessage
// behind the base's error barrier, and the subclass goes with the window.
class TZelCustomBtn : public TComponent, protected BaseWindow {
public:
    using TNotifyEvent = Function<void()>;

    TZelCustomBtn();
    ~TZelCustomBtn();

    // Creates the native button in the parent, at the bounds (the parent's client coordinates), with the
    // parent's font. The window lives until the parent destroys it or the button goes.
    void CreateHandle(HWND parent, int id, const TRect& bounds, const std::string& caption);
    using BaseWindow::Handle;
    TRect ClientRect() const;
    int Width() const { return ClientRect().Width(); }
    int Height() const { return ClientRect().Height(); }

    // The caption stays the window's text, so the dialog keyboard finds its "&" letter and screen readers its name.
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    const TFont& Font() const noexcept { return FFont; }
    void SetFont(const TFont& font);
    // Enter presses the default button while the focus is on a control that is not a push button; set on a button
    // that stands in its window, the default look follows at once.
    bool Default() const noexcept { return FDefault; }
    void SetDefault(bool value);
    // Escape presses a Cancel button.
    bool Cancel() const noexcept { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // What a click sets the window's modal result to, before OnClick (0: none).
    int ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    // What the button's action says of it; nothing shows it.
    const std::string& Hint() const noexcept { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }

    TNotifyEvent OnClick;
    // An exception that left a handler of the button. One that leaves a paint is held until the paint is over.
    Function<void(std::exception_ptr error)> OnError;

    // The owner-draw request: face and contents into the off-screen bitmap, then one BitBlt to the request's DC.
    void DrawItem(const DRAWITEMSTRUCT& drawItem);
    // The default look, as the focus moving within the window decides it; repaints at once when it changes.
    virtual void SetButtonStyle(bool aDefault);

    // The action the button shows: its caption, enabled state and hint, and (TZelBitBtn) its image, followed
    // whenever the action changes.
    TCustomAction* Action() const noexcept { return FAction; }
    void SetAction(TCustomAction* action);

    // The palette of what the button draws, for a display that has one (none at this level).
    virtual HPALETTE GetPalette() const { return nullptr; }

    bool MouseInControl() const noexcept { return FMouseInControl; }
    bool DefaultLook() const noexcept { return FDefaultLook; }
    bool ThemesAvailable() const noexcept { return FThemesAvailable; }
    HTHEME Theme() const noexcept { return FTheme.get(); }
    bool SkipClick() const noexcept { return FGate.SkipClick(); }

    // Seams for facts the system under test cannot show: the visual-style services (before CreateHandle) and the
    // tick count the drop-down guard reads.
    void SetVisualStyles(TVisualStyles& styles) noexcept { FStyles = &styles; }
    Function<std::uint32_t()> TickCount;

protected:
    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TTextLayout value);
    TZelCaptionStyle& CaptionStyle() noexcept { return FCaptionStyle; }
    void SetCaptionStyle(const TZelCaptionStyle& value);
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool value);
    TColor Color() const noexcept { return FColors.Color; }
    void SetColor(TColor value);
    TColor ColorFocused() const noexcept { return FColors.ColorFocused; }
    void SetColorFocused(TColor value);
    TColor ColorDown() const noexcept { return FColors.ColorDown; }
    void SetColorDown(TColor value);
    TColor ColorDisabled() const noexcept { return FColors.ColorDisabled; }
    void SetColorDisabled(TColor value);
    TPopupMenu* DropDownMenu() const noexcept { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* value);
    bool ShowDropDownArrow() const noexcept { return FShowDropDownArrow; }
    void SetShowDropDownArrow(bool value);
    TZelCustomBtnSkinner* Skinner() const noexcept { return FSkinner; }
    void SetSkinner(TZelCustomBtnSkinner* value);
    bool UseGradient() const noexcept { return FUseGradient; }
    void SetUseGradient(bool value);
    bool Flat() const noexcept { return FFlat; }
    void SetFlat(bool value);
    bool ThemeAware() const noexcept { return FThemeAware; }
    void SetThemeAware(bool value);

    void Notification(TComponent* component, TOperation operation) override;
    // What the native window is created with: the window base's parameters, a button of the system's class.
    virtual void CreateParams(TWindowParams& params);
    virtual void CreateWindowHandle(const TWindowParams& params);
    // The window's last message: what the button keeps of it (the caption) is kept, its theme closed.
    virtual void DestroyWindowHandle();

    // What stands on the face, onto the canvas of the off-screen bitmap; the base draws the caption.
    virtual void DrawContents(const DRAWITEMSTRUCT& drawItem);
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    // Pops the drop-down menu up under the button; returns when it has closed.
    virtual void DropDown();
    // A mouse press, after the native button took it (key flags as the press message carries them).
    virtual void MouseDown(unsigned keyFlags, bool altDown, int x, int y);
    virtual void Click();
    // The action's settings for the button: caption, enabled state and hint (the check-defaults flag keeps what
    // the button already has that differs from a new button's).
    virtual void ActionChange(TComponent* sender, bool checkDefaults);

    void DrawFace(TCanvas& canvas, const DRAWITEMSTRUCT& drawItem);
    void DrawCaption(TCanvas& canvas, const TRect& rect);
    // The caption as the window holds it, in UTF-16, as the caption drawing takes it.
    std::wstring CaptionText() const;
    void CaptionStyleChanged();

    TBitmap& BufferBitmap() noexcept { return FBufferBitmap; }
    bool ArrowShown() const noexcept { return FShowDropDownArrow && FDropDownMenu != nullptr; }
    // The DPI of the window the button stands in: its pixel lengths are designed at 96 and scaled to it.
    int Dpi() const;

    // Paint later, paint now, paint what is pending now.
    void Invalidate();
    void Repaint();
    void Update();

    // The setters' common step: a value that differs is stored and the button painted later.
    template <typename T> void Store(T& field, const std::type_identity_t<T>& value) {
        if (Change(field, value)) {
            Invalidate();
        }
    }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // What a handler threw goes to OnError; a click the button took stays taken.
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    // One handler a message, each ending in the native button's own handling where that runs.
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnDialogKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    void MouseEnter();
    void MouseLeave();
    // The face as the button stands, for the painter.
    ButtonFace DescribeFace(unsigned itemState) const;
    void PrintInto(HDC dc);
    void DeferError(std::exception_ptr error) noexcept;
    void ShowPendingErrors();
    std::uint32_t Now() const;

    TAlignment FAlignment = TAlignment::taCenter;
    TTextLayout FLayout = TTextLayout::tlCenter;
    bool FDefaultLook = false;
    TZelCaptionStyle FCaptionStyle;
    bool FWordWrap = true;
    StateColors FColors;
    bool FMouseInControl = false;
    TPopupMenu* FDropDownMenu = nullptr;
    bool FShowDropDownArrow = false;
    DropDownGate FGate; // FLastDropDownTick and FSkipClick
    TZelCustomBtnSkinner* FSkinner = nullptr;
    TBitmap FBufferBitmap;
    bool FUseGradient = false;
    bool FFlat = false;
    win32::unique_htheme FTheme;
    bool FThemeAware = true;
    bool FThemesAvailable = false;

    TFont FFont;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    std::string FHint;
    bool FEnabled = true;
    std::string FCaption; // while there is no window; then the window's text holds it
    TCustomAction* FAction = nullptr;
    TActionLink FActionLink;
    TVisualStyles* FStyles = &TVisualStyles::System();
    bool FTrackingMouse = false;
    std::vector<std::exception_ptr> FPendingErrors;
};

// The custom button with its properties published.
class TZelButton : public TZelCustomBtn {
public:
    using TZelCustomBtn::Alignment;
    using TZelCustomBtn::CaptionStyle;
    using TZelCustomBtn::Color;
    using TZelCustomBtn::ColorDisabled;
    using TZelCustomBtn::ColorDown;
    using TZelCustomBtn::ColorFocused;
    using TZelCustomBtn::DropDownMenu;
    using TZelCustomBtn::Flat;
    using TZelCustomBtn::Layout;
    using TZelCustomBtn::SetAlignment;
    using TZelCustomBtn::SetCaptionStyle;
    using TZelCustomBtn::SetColor;
    using TZelCustomBtn::SetColorDisabled;
    using TZelCustomBtn::SetColorDown;
    using TZelCustomBtn::SetColorFocused;
    using TZelCustomBtn::SetDropDownMenu;
    using TZelCustomBtn::SetFlat;
    using TZelCustomBtn::SetLayout;
    using TZelCustomBtn::SetShowDropDownArrow;
    using TZelCustomBtn::SetSkinner;
    using TZelCustomBtn::SetThemeAware;
    using TZelCustomBtn::SetUseGradient;
    using TZelCustomBtn::SetWordWrap;
    using TZelCustomBtn::ShowDropDownArrow;
    using TZelCustomBtn::Skinner;
    using TZelCustomBtn::ThemeAware;
    using TZelCustomBtn::UseGradient;
    using TZelCustomBtn::WordWrap;
};

} // namespace tarnelo
