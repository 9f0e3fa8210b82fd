#include "controls/buttons/ZelButton.h"

#include "controls/buttons/ButtonFacePainter.h"
#include "controls/framework/ControlMessages.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowText.h"

namespace tarnelo {

static_assert(kItemSelected == ODS_SELECTED && kItemDisabled == ODS_DISABLED && kItemFocus == ODS_FOCUS);

// ---- TZelCustomBtn -----------------------------------------------------------------------------------------------

TZelCustomBtn::TZelCustomBtn() {
    FCaptionStyle.SetAllowRotation(true);
    FCaptionStyle.SetRightAnglesOnly(false);
    FCaptionStyle.OnChanged = [this](TZelCaptionStyle&) { CaptionStyleChanged(); };
    FActionLink.OnChange = [this](TCustomAction& action) { ActionChange(&action, false); };
}

TZelCustomBtn::~TZelCustomBtn() {
    BeginDestruction();
    if (FSkinner != nullptr) {
        FSkinner->UnregisterButton(this);
    }
    FCaptionStyle.OnChanged = nullptr;
    // The window goes without the object: nothing of it may reach this half-destroyed button.
    DropHandle();
}

void TZelCustomBtn::CreateHandle(HWND parent, int id, const TRect& bounds, const std::string& caption) {
    const std::wstring title = win32::Widen(caption);
    TWindowParams params{.ClassName = L"BUTTON",
                         .Title = title.c_str(),
                         .X = bounds.Left,
                         .Y = bounds.Top,
                         .Width = bounds.Width(),
                         .Height = bounds.Height(),
                         .Parent = parent,
                         .Id = id,
                         .Instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE))};
    CreateParams(params);
    CreateWindowHandle(params);
}

void TZelCustomBtn::CreateParams(TWindowParams& params) {
    params.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (!FEnabled) {
        params.Style |= WS_DISABLED;
    }
    // Owner drawing whichever push-button style was chosen: BS_OWNERDRAW covers both in the style's type bits.
    params.Style |= BS_OWNERDRAW;
}

void TZelCustomBtn::CreateWindowHandle(const TWindowParams& params) {
    win32::unique_hwnd window(::CreateWindowExW(
        params.ExStyle, params.ClassName, params.Title, params.Style, params.X, params.Y, params.Width, params.Height,
        params.Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.Id)), params.Instance, nullptr));
    if (!window) {
        win32::ThrowSystemError("단추를 만들 수 없습니다.");
    }
    // Ours once taken over (the base destroys it with the button); until then the window goes if that fails.
    Subclass(window.get(), "단추를 준비할 수 없습니다");
    static_cast<void>(window.release());
    FDefaultLook = FDefault;
    FThemesAvailable = FStyles->ComCtl6Available();
    if (FThemesAvailable) {
        FTheme = FStyles->OpenThemeData(Handle(), L"BUTTON");
    }
    // The parent's font, as a control that takes its parent's does.
    if (const auto font = reinterpret_cast<HFONT>(::SendMessageW(params.Parent, WM_GETFONT, 0, 0))) {
        ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void TZelCustomBtn::DestroyWindowHandle() {
    FTheme.reset();
    FCaption = Caption(); // the window's text goes with it
    FTrackingMouse = false;
}

TRect TZelCustomBtn::ClientRect() const {
    RECT r{};
    if (Handle() != nullptr) {
        ::GetClientRect(Handle(), &r);
    }
    return {r.left, r.top, r.right, r.bottom};
}

std::string TZelCustomBtn::Caption() const {
    return Handle() != nullptr ? win32::Narrow(CaptionText()) : FCaption;
}

void TZelCustomBtn::SetCaption(const std::string& caption) {
    if (Handle() != nullptr) {
        ::SetWindowTextW(Handle(), win32::Widen(caption).c_str());
    } else {
        FCaption = caption;
    }
}

std::wstring TZelCustomBtn::CaptionText() const {
    if (Handle() == nullptr) {
        return win32::Widen(FCaption);
    }
    return win32::WindowText(Handle());
}

bool TZelCustomBtn::Enabled() const {
    return Handle() != nullptr ? ::IsWindowEnabled(Handle()) != FALSE : FEnabled;
}

void TZelCustomBtn::SetEnabled(bool enabled) {
    FEnabled = enabled;
    if (Handle() != nullptr) {
        ::EnableWindow(Handle(), enabled ? TRUE : FALSE);
    }
}

void TZelCustomBtn::SetFont(const TFont& font) {
    Store(FFont, font);
}

void TZelCustomBtn::SetDefault(bool value) {
    if (!Change(FDefault, value) || Handle() == nullptr) {
        return;
    }
    // The default look as if the focus had just moved to where it stands, when it stands in this window.
    const HWND focus = ::GetFocus();
    const HWND window = ::GetAncestor(Handle(), GA_ROOT);
    if (focus != nullptr && (focus == window || ::IsChild(window, focus))) {
        ::SendMessageW(Handle(), CM_FOCUSCHANGED, reinterpret_cast<WPARAM>(focus), 0);
    }
}

void TZelCustomBtn::SetAction(TCustomAction* action) {
    FAction = action;
    if (action == nullptr) {
        if (FActionLink.Sender() != nullptr) {
            FActionLink.Sender()->UnRegisterChanges(&FActionLink);
        }
        return;
    }
    FreeNotification(action);
    action->RegisterChanges(&FActionLink);
    ActionChange(action, false);
}

void TZelCustomBtn::ActionChange(TComponent* sender, bool checkDefaults) {
    const auto* action = KindCast<TCustomAction>(sender);
    if (action == nullptr) {
        return;
    }
    if (!checkDefaults || Caption().empty()) {
        SetCaption(action->Caption());
    }
    if (!checkDefaults || Enabled()) {
        SetEnabled(action->Enabled());
    }
    if (!checkDefaults || FHint.empty()) {
        FHint = action->Hint();
    }
}

// ---- Properties --------------------------------------------------------------------------------------------------

void TZelCustomBtn::SetAlignment(TAlignment value) {
    Store(FAlignment, value);
}

void TZelCustomBtn::SetLayout(TTextLayout value) {
    Store(FLayout, value);
}

void TZelCustomBtn::SetCaptionStyle(const TZelCaptionStyle& value) {
    FCaptionStyle.Assign(&value); // its change event repaints
}

void TZelCustomBtn::SetWordWrap(bool value) {
    Store(FWordWrap, value);
}

void TZelCustomBtn::SetColor(TColor value) {
    Store(FColors.Color, value);
}

void TZelCustomBtn::SetColorFocused(TColor value) {
    Store(FColors.ColorFocused, value);
}

void TZelCustomBtn::SetColorDown(TColor value) {
    Store(FColors.ColorDown, value);
}

void TZelCustomBtn::SetColorDisabled(TColor value) {
    Store(FColors.ColorDisabled, value);
}

void TZelCustomBtn::SetDropDownMenu(TPopupMenu* value) {
    FDropDownMenu = value;
    if (value != nullptr) {
        FreeNotification(value);
        if (FShowDropDownArrow) {
            Invalidate();
        }
    }
}

void TZelCustomBtn::SetShowDropDownArrow(bool value) {
    Store(FShowDropDownArrow, value);
}

void TZelCustomBtn::SetSkinner(TZelCustomBtnSkinner* value) {
    if (FSkinner != nullptr) {
        FSkinner->UnregisterButton(this);
    }
    FSkinner = value;
    if (value != nullptr) {
        FreeNotification(value);
        value->RegisterButton(this);
    }
    Invalidate();
}

void TZelCustomBtn::SetUseGradient(bool value) {
    Store(FUseGradient, value);
}

void TZelCustomBtn::SetFlat(bool value) {
    Store(FFlat, value);
}

void TZelCustomBtn::SetThemeAware(bool value) {
    Store(FThemeAware, value);
}

void TZelCustomBtn::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) {
        return;
    }
    // The reference goes without a paint and without a word to the component that goes.
    if (component == FDropDownMenu) {
        FDropDownMenu = nullptr;
    } else if (component == FSkinner) {
        FSkinner = nullptr;
    }
    if (component == FAction) {
        FAction = nullptr;
    }
}

void TZelCustomBtn::Invalidate() {
    if (Handle() != nullptr) {
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }
}

void TZelCustomBtn::Repaint() {
    if (Handle() != nullptr) {
        ::InvalidateRect(Handle(), nullptr, FALSE);
        ::UpdateWindow(Handle());
    }
}

void TZelCustomBtn::Update() {
    if (Handle() != nullptr) {
        ::UpdateWindow(Handle());
    }
}

void TZelCustomBtn::CaptionStyleChanged() {
    Repaint();
}

// ---- Painting ----------------------------------------------------------------------------------------------------

void TZelCustomBtn::DrawItem(const DRAWITEMSTRUCT& drawItem) {
    const TRect client = ClientRect();
    FBufferBitmap.SetSize(client.Width(), client.Height());
    DrawFace(FBufferBitmap.Canvas(), drawItem);
    // The face reaches the screen also when the contents fail; the failure goes on afterwards.
    std::exception_ptr failure;
    try {
        DrawContents(drawItem);
    } catch (...) {
        failure = std::current_exception();
    }
    ::BitBlt(drawItem.hDC, 0, 0, FBufferBitmap.Width(), FBufferBitmap.Height(), FBufferBitmap.DC(), 0, 0, SRCCOPY);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TZelCustomBtn::DrawFace(TCanvas& canvas, const DRAWITEMSTRUCT& drawItem) {
    PaintFace(canvas, DescribeFace(drawItem.itemState), {*FStyles, FTheme.get(), Handle(), FSkinner});
}

ButtonFace TZelCustomBtn::DescribeFace(unsigned itemState) const {
    const FaceFacts facts{FThemeAware, FThemesAvailable, static_cast<bool>(FTheme), Designing(), FSkinner != nullptr};
    return {.Path = ChooseFacePath(facts),
            .Client = ClientRect(),
            .ItemState = itemState,
            .Enabled = Enabled(),
            .MouseInControl = FMouseInControl,
            .DefaultLook = FDefaultLook,
            .Flat = FFlat,
            .Designing = Designing(),
            .Gradient = FUseGradient,
            .ArrowShown = ArrowShown(),
            .Colors = FColors,
            .Dpi = Dpi()};
}

int TZelCustomBtn::Dpi() const {
    return Handle() != nullptr ? WindowDpi(Handle()) : kDesignDpi;
}

void TZelCustomBtn::DrawContents(const DRAWITEMSTRUCT& drawItem) {
    DrawCaption(FBufferBitmap.Canvas(),
                ContentRect(ClientRect(), ArrowShown(), (drawItem.itemState & ODS_SELECTED) != 0, Dpi()));
}

void TZelCustomBtn::DrawCaption(TCanvas& canvas, const TRect& rect) {
    const auto flags = static_cast<std::uint16_t>(DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0));
    FCaptionStyle.DrawCaptionText(canvas, std::wstring_view(CaptionText()), FFont, rect, FAlignment, FLayout, flags,
                                  !Enabled());
}

// The face as the button stands, into a DC that is not the screen (WM_PRINTCLIENT).
void TZelCustomBtn::PrintInto(HDC dc) {
    const auto state = static_cast<UINT>(::SendMessageW(Handle(), BM_GETSTATE, 0, 0));
    DrawItem(ButtonDrawItem(Handle(), dc,
                            ((state & BST_PUSHED) != 0 ? ODS_SELECTED : 0) |
                                ((state & BST_FOCUS) != 0 ? ODS_FOCUS : 0) | (Enabled() ? 0 : ODS_DISABLED)));
}

} // namespace tarnelo
