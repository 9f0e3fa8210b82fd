#include "controls/buttons/ZelButton.h"

#include "controls/drawing/ZelCommon.h"
#include "controls/drawing/ZelGraphics.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/Change.h"
#include "controls/framework/ControlMessages.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <vsstyle.h>

namespace tarnelo {

static_assert(kItemSelected == ODS_SELECTED && kItemDisabled == ODS_DISABLED && kItemFocus == ODS_FOCUS);
static_assert(kKeyLeft == MK_LBUTTON && kKeyRight == MK_RBUTTON && kKeyShift == MK_SHIFT && kKeyControl == MK_CONTROL &&
              kKeyMiddle == MK_MBUTTON && kKeyX1 == MK_XBUTTON1 && kKeyX2 == MK_XBUTTON2);
static_assert(kPbsNormal == PBS_NORMAL && kPbsHot == PBS_HOT && kPbsPressed == PBS_PRESSED &&
              kPbsDisabled == PBS_DISABLED && kPbsDefaulted == PBS_DEFAULTED);

namespace {

RECT ToRECT(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

TFont FontFromHandle(HFONT font, const TFont& current) {
    LOGFONTW lf{};
    if (font == nullptr || ::GetObjectW(font, sizeof(lf), &lf) != sizeof(lf)) {
        return current;
    }
    TFont result = current;
    result.Name = win32::Narrow(lf.lfFaceName);
    result.Height = lf.lfHeight;
    result.Bold = lf.lfWeight >= FW_BOLD;
    result.Italic = lf.lfItalic != 0;
    result.Underline = lf.lfUnderline != 0;
    result.StrikeOut = lf.lfStrikeOut != 0;
    result.Charset = lf.lfCharSet;
    return result;
}

} // namespace

// ---- TZelCustomBtn -----------------------------------------------------------------------------------------------

TZelCustomBtn::TZelCustomBtn() {
    FCaptionStyle.SetAllowRotation(true);
    FCaptionStyle.SetRightAnglesOnly(false);
    FCaptionStyle.OnChanged = [this](TZelCaptionStyle&) { CaptionStyleChanged(); };
}

TZelCustomBtn::~TZelCustomBtn() {
    BeginDestruction();
    if (FSkinner != nullptr) {
        FSkinner->UnregisterButton(this);
    }
    FCaptionStyle.OnChanged = nullptr;
    if (hwnd_) {
        // The window goes without the object: nothing of it may reach this half-destroyed button.
        ::RemoveWindowSubclass(hwnd_.get(), SubclassProc, 0);
        FTheme.reset();
        hwnd_.reset();
    }
}

void TZelCustomBtn::CreateHandle(HWND parent, int id, const TRect& bounds, const std::string& caption) {
    TCreateParams params;
    params.Caption = win32::Widen(caption);
    params.X = bounds.Left;
    params.Y = bounds.Top;
    params.Width = bounds.Width();
    params.Height = bounds.Height();
    params.WndParent = parent;
    params.Id = id;
    CreateParams(params);
    CreateWindowHandle(params);
}

void TZelCustomBtn::CreateParams(TCreateParams& params) {
    params.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (!FEnabled) {
        params.Style |= WS_DISABLED;
    }
    // Owner drawing whichever push-button style was chosen: BS_OWNERDRAW covers both in the style's type bits.
    params.Style |= BS_OWNERDRAW;
}

void TZelCustomBtn::CreateWindowHandle(const TCreateParams& params) {
    hwnd_.reset(::CreateWindowExW(
        params.ExStyle, params.WinClassName, params.Caption.c_str(), params.Style, params.X, params.Y, params.Width,
        params.Height, params.WndParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.Id)),
        reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(params.WndParent, GWLP_HINSTANCE)), nullptr));
    if (!hwnd_) {
        throw win32::SystemError("단추를 만들 수 없습니다");
    }
    if (!::SetWindowSubclass(hwnd_.get(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
        const auto error = win32::SystemError("단추를 준비할 수 없습니다");
        hwnd_.reset();
        throw error;
    }
    FCaption = win32::Narrow(params.Caption);
    FDefaultLook = FDefault;
    FThemesAvailable = FStyles->ComCtl6Available();
    if (FThemesAvailable) {
        FTheme = FStyles->OpenThemeData(hwnd_.get(), L"BUTTON");
    }
    // The parent's font, as a control that takes its parent's does.
    if (const auto font = reinterpret_cast<HFONT>(::SendMessageW(params.WndParent, WM_GETFONT, 0, 0))) {
        ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void TZelCustomBtn::DestroyWindowHandle() {
    FTheme.reset();
    if (hwnd_) {
        ::RemoveWindowSubclass(hwnd_.get(), SubclassProc, 0);
        hwnd_.release(); // destroyed by now: this is its last message
    }
    FTrackingMouse = false;
}

TRect TZelCustomBtn::ClientRect() const {
    RECT r{};
    if (hwnd_) {
        ::GetClientRect(hwnd_.get(), &r);
    }
    return {r.left, r.top, r.right, r.bottom};
}

std::string TZelCustomBtn::Caption() const {
    return FCaption;
}

void TZelCustomBtn::SetCaption(const std::string& caption) {
    FCaption = caption;
    if (hwnd_) {
        ::SetWindowTextW(hwnd_.get(), win32::Widen(caption).c_str());
    }
}

bool TZelCustomBtn::Enabled() const {
    return hwnd_ ? ::IsWindowEnabled(hwnd_.get()) != FALSE : FEnabled;
}

void TZelCustomBtn::SetEnabled(bool enabled) {
    FEnabled = enabled;
    if (hwnd_) {
        ::EnableWindow(hwnd_.get(), enabled ? TRUE : FALSE);
    }
}

void TZelCustomBtn::SetFont(const TFont& font) {
    Store(FFont, font);
}

void TZelCustomBtn::SetDefault(bool value) {
    FDefault = value;
}

void TZelCustomBtn::SetAction(TCustomAction* action) {
    FAction = action;
    if (action != nullptr) {
        FreeNotification(action);
        ActionChange(action, false);
    }
}

void TZelCustomBtn::ActionChange(TComponent* /*sender*/, bool /*checkDefaults*/) {}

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
    if (hwnd_) {
        ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
    }
}

void TZelCustomBtn::Repaint() {
    if (hwnd_) {
        ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
        ::UpdateWindow(hwnd_.get());
    }
}

void TZelCustomBtn::Update() {
    if (hwnd_) {
        ::UpdateWindow(hwnd_.get());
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
    const TRect client = ClientRect();
    const RECT r = ToRECT(client);
    const FaceFacts facts{FThemeAware, FThemesAvailable, static_cast<bool>(FTheme), Designing(), FSkinner != nullptr};
    switch (ChooseFacePath(facts)) {
    case TFacePath::fpThemed:
        FStyles->DrawThemeParentBackground(hwnd_.get(), canvas.Handle(), r);
        FStyles->DrawThemeBackground(FTheme.get(), canvas.Handle(), BP_PUSHBUTTON,
                                     ThemedPartState(drawItem.itemState, FMouseInControl), r);
        break;
    case TFacePath::fpSkinned:
        if (FSkinner->Transparent()) {
            DrawParentBackground(hwnd_.get(), canvas);
        }
        FSkinner->PaintSkin(canvas, client, SkinState(Enabled(), drawItem.itemState, FMouseInControl, FDefaultLook));
        if (SkinFocusRectangle(FDefaultLook, drawItem.itemState, client.Width(), client.Height())) {
            canvas.SetPen(clWindowFrame, 1);
            canvas.SetBrushStyle(TBrushStyle::bsSolid);
            const RECT focus = ToRECT(FocusRectangle(client));
            ::DrawFocusRect(canvas.Handle(), &focus);
        }
        break;
    case TFacePath::fpPlain:
        DrawPlainFace(canvas, drawItem.itemState);
        break;
    }

    if (ArrowShown()) {
        const auto triangle = ArrowTriangle(client);
        const POINT points[] = {
            {triangle[0].X, triangle[0].Y}, {triangle[1].X, triangle[1].Y}, {triangle[2].X, triangle[2].Y}};
        canvas.SetPen(clWindowFrame, 1);
        canvas.SetBrush(clWindowFrame);
        ::Polygon(canvas.Handle(), points, 3);
    }
}

void TZelCustomBtn::DrawPlainFace(TCanvas& canvas, unsigned itemState) {
    const HDC dc = canvas.Handle();
    TRect face = ClientRect();
    const TColor fill = PlainFaceColor(FColors, Enabled(), itemState, FMouseInControl);
    canvas.SetBrush(fill);
    if (FUseGradient) {
        const COLORREF top = ColorToRGB(fill);
        const COLORREF bottom = LighterTint(top);
        TRIVERTEX vertices[2] = {
            {face.Left, face.Top, static_cast<COLOR16>(GetRValue(top) << 8), static_cast<COLOR16>(GetGValue(top) << 8),
             static_cast<COLOR16>(GetBValue(top) << 8), 0},
            {face.Right, face.Bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
             static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0}};
        GRADIENT_RECT rect{0, 1};
        ::GradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V);
    } else {
        canvas.FillRect(face);
    }

    const PlainFrame frame =
        ChoosePlainFrame({Enabled(), FFlat, FDefaultLook, FMouseInControl, Designing()}, itemState);
    if (frame.Outline) {
        canvas.SetPen(clWindowFrame, 1);
        canvas.SetBrushStyle(TBrushStyle::bsClear);
        ::Rectangle(dc, face.Left, face.Top, face.Right, face.Bottom);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        face = {face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1};
    }
    RECT edge = ToRECT(face);
    switch (frame.Edge) {
    case TPlainEdge::peNone:
        break;
    case TPlainEdge::peRaised:
        ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
        break;
    case TPlainEdge::pePressed:
        ::DrawEdge(dc, &edge, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
        break;
    case TPlainEdge::peFlatPressed:
        ::DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        break;
    case TPlainEdge::peFlatRaised:
        ::DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        break;
    }
    if (frame.FocusRectangle) {
        canvas.SetPen(clWindowFrame, 1);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        const RECT focus = ToRECT(FocusRectangle(ClientRect()));
        ::DrawFocusRect(dc, &focus);
    }
}

void TZelCustomBtn::DrawContents(const DRAWITEMSTRUCT& drawItem) {
    DrawCaption(FBufferBitmap.Canvas(),
                ContentRect(ClientRect(), ArrowShown(), (drawItem.itemState & ODS_SELECTED) != 0));
}

void TZelCustomBtn::DrawCaption(TCanvas& canvas, const TRect& rect) {
    const auto flags = static_cast<std::uint16_t>(DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0));
    FCaptionStyle.DrawCaptionText(canvas, FCaption, FFont, rect, FAlignment, FLayout, flags, !Enabled());
}

// The face as the button stands, into a DC that is not the screen (WM_PRINTCLIENT).
void TZelCustomBtn::PrintInto(HDC dc) {
    const auto state = static_cast<UINT>(::SendMessageW(hwnd_.get(), BM_GETSTATE, 0, 0));
    DrawItem(ButtonDrawItem(hwnd_.get(), dc,
                            ((state & BST_PUSHED) != 0 ? ODS_SELECTED : 0) |
                                ((state & BST_FOCUS) != 0 ? ODS_FOCUS : 0) | (Enabled() ? 0 : ODS_DISABLED)));
}

// ---- Mouse and keyboard ------------------------------------------------------------------------------------------

std::uint32_t TZelCustomBtn::Now() const {
    return TickCount ? TickCount() : ::GetTickCount();
}

void TZelCustomBtn::MouseDown(unsigned keyFlags, bool altDown, int /*x*/, int /*y*/) {
    switch (FGate.Press(FDropDownMenu != nullptr, PlainLeftPress(keyFlags, altDown), Now())) {
    case TPressOutcome::poNone:
        break;
    case TPressOutcome::poSwallow:
        ::ReleaseCapture();
        break;
    case TPressOutcome::poDropDown:
        DropDown();
        FGate.MenuClosed(Now());
        break;
    }
}

void TZelCustomBtn::DropDown() {
    if (FDropDownMenu == nullptr || !hwnd_) {
        return;
    }
    POINT corner{0, Height()};
    ::ClientToScreen(hwnd_.get(), &corner);
    FDropDownMenu->Popup(corner.x, corner.y);
}

void TZelCustomBtn::Click() {
    if (!FGate.TakeClick()) {
        return;
    }
    if (OnClick) {
        OnClick();
    }
}

void TZelCustomBtn::MouseEnter() {
    if (Enabled() && !FMouseInControl) {
        FMouseInControl = true;
        DoMouseEnter();
    }
}

void TZelCustomBtn::MouseLeave() {
    if (Enabled() && FMouseInControl) {
        FMouseInControl = false;
        DoMouseLeave();
    }
}

void TZelCustomBtn::DoMouseEnter() {
    if (Enabled()) {
        Repaint();
    }
}

void TZelCustomBtn::DoMouseLeave() {
    if (Enabled()) {
        Repaint();
    }
}

void TZelCustomBtn::SetButtonStyle(bool aDefault) {
    // The platform's own would send BM_SETSTYLE with a push-button style, which replaces the owner drawing.
    if (Change(FDefaultLook, aDefault)) {
        Repaint();
    }
}

// ---- Messages ----------------------------------------------------------------------------------------------------

LRESULT CALLBACK TZelCustomBtn::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) noexcept {
    auto* self = reinterpret_cast<TZelCustomBtn*>(data);
    if (message == WM_NCDESTROY) {
        self->DestroyWindowHandle();
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return Guarded([&] { return self->WndProc(message, wParam, lParam); },
                   [&](std::exception_ptr error) {
                       self->Failed(error);
                       return LRESULT{0};
                   });
}

LRESULT TZelCustomBtn::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefSubclassProc(hwnd_.get(), message, wParam, lParam);
}

LRESULT TZelCustomBtn::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CN_DRAWITEM:
        try {
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        } catch (...) {
            DeferError(std::current_exception());
        }
        return TRUE;
    case CN_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            Click();
            return 1;
        }
        return 0;
    case WM_PRINTCLIENT:
        try {
            PrintInto(reinterpret_cast<HDC>(wParam));
        } catch (...) {
            DeferError(std::current_exception());
        }
        return 0;
    case CM_SKINCHANGED:
        Invalidate();
        return 0;
    case CM_SHOWPAINTERROR:
        ShowPendingErrors();
        return 0;
    case WM_GETDLGCODE:
        // A push button to the dialog keyboard, so that Enter presses it while it has the focus.
        return DLGC_BUTTON | (FDefaultLook ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE: {
        // The dialog keyboard moves the default look with the focus: keep the look, keep the owner drawing.
        SetButtonStyle((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return Default(message, (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
    }
    case WM_SETFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        SetButtonStyle(true);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        SetButtonStyle(FDefault && !IsPushButton(reinterpret_cast<HWND>(wParam)));
        return result;
    }
    case WM_ENABLE: {
        FEnabled = wParam != FALSE;
        const LRESULT result = Default(message, wParam, lParam);
        Invalidate();
        return result;
    }
    case WM_SETFONT:
        FFont = FontFromHandle(reinterpret_cast<HFONT>(wParam), FFont);
        Invalidate();
        break;
    case WM_SETTEXT: {
        const LRESULT result = Default(message, wParam, lParam);
        FCaption = win32::Narrow(reinterpret_cast<const wchar_t*>(lParam) != nullptr
                                     ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam))
                                     : std::wstring_view());
        Invalidate();
        return result;
    }
    case WM_MOUSEMOVE:
        if (!FTrackingMouse) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_.get(), 0};
            FTrackingMouse = ::TrackMouseEvent(&track) != FALSE;
            MouseEnter();
        }
        break;
    case WM_MOUSELEAVE:
        FTrackingMouse = false;
        MouseLeave();
        break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click is an ordinary press: pressed look, MouseDown, a click on release.
        ::SendMessageW(hwnd_.get(), WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN: {
        const LRESULT result = Default(message, wParam, lParam);
        MouseDown(static_cast<unsigned>(wParam), ::GetKeyState(VK_MENU) < 0, static_cast<short>(LOWORD(lParam)),
                  static_cast<short>(HIWORD(lParam)));
        return result;
    }
    case WM_THEMECHANGED: {
        const LRESULT result = Default(message, wParam, lParam);
        if (FThemesAvailable) {
            FTheme.reset();
            FTheme = FStyles->OpenThemeData(hwnd_.get(), L"BUTTON");
        }
        return result;
    }
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

// Never from inside a paint: the error waits for the message loop.
void TZelCustomBtn::DeferError(std::exception_ptr error) noexcept {
    try {
        FPendingErrors.push_back(error);
    } catch (...) {
        return; // no memory left to keep it
    }
    ::PostMessageW(hwnd_.get(), CM_SHOWPAINTERROR, 0, 0);
}

void TZelCustomBtn::Failed(std::exception_ptr error) noexcept {
    if (OnError) {
        try {
            OnError(error);
        } catch (...) {
            // Nothing is left that could show it.
        }
    }
}

void TZelCustomBtn::ShowPendingErrors() {
    std::vector<std::exception_ptr> errors;
    errors.swap(FPendingErrors);
    for (const auto& error : errors) {
        if (OnError) {
            OnError(error);
        }
    }
}

// ---- TZelBitBtn --------------------------------------------------------------------------------------------------

TZelBitBtn::TZelBitBtn() {
    FImageChangeLink.OnChange = [this](TCustomImageList& sender) { ImageListChange(sender); };
}

// The change link takes itself off the image list as it goes.
TZelBitBtn::~TZelBitBtn() {
    BeginDestruction();
}

void TZelBitBtn::SetGlyph(HBITMAP bitmap) {
    FGlyph.Assign(bitmap);
    GlyphChanged();
}

void TZelBitBtn::SetGlyph(const TBitmap& bitmap) {
    FGlyph.Assign(bitmap);
    GlyphChanged();
}

void TZelBitBtn::GlyphChanged() {
    FNumGlyphs = NumGlyphsFor(FGlyph.Width(), FGlyph.Height(), FNumGlyphs);
    Invalidate();
}

void TZelBitBtn::SetGlyphLayout(TButtonLayout value) {
    Store(FGlyphLayout, value);
}

void TZelBitBtn::SetImageIndex(int value) {
    Store(FImageIndex, value);
}

void TZelBitBtn::SetImages(TCustomImageList* value) {
    if (FImages != nullptr) {
        FImages->UnRegisterChanges(&FImageChangeLink);
    }
    FImages = value;
    if (value != nullptr) {
        value->RegisterChanges(&FImageChangeLink);
        FreeNotification(value);
    }
    Invalidate();
}

void TZelBitBtn::SetMargin(int value) {
    if (value >= -1) {
        Store(FMargin, value);
    }
}

void TZelBitBtn::SetNumGlyphs(int value) {
    if (value >= 1 && value <= 4) {
        Store(FNumGlyphs, value);
    }
}

void TZelBitBtn::SetSpacing(int value) {
    Store(FSpacing, value);
}

void TZelBitBtn::Notification(TComponent* component, TOperation operation) {
    TZelButton::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FImages) {
        FImages = nullptr;
    }
}

void TZelBitBtn::ImageListChange(TCustomImageList& sender) {
    if (&sender == FImages) {
        Update();
    }
}

TPoint TZelBitBtn::GetGlyphSize() const {
    if (ImageListImageInUse()) {
        return {FImages->Width(), FImages->Height()};
    }
    return {FGlyph.Width() / FNumGlyphs, FGlyph.Height()};
}

void TZelBitBtn::CalcLayout(const TRect& clientRect) {
    const GlyphPlacement placement =
        tarnelo::CalcLayout(clientRect, {ArrowShown(), ImageListImageInUse() || !FGlyph.Empty(), GetGlyphSize(),
                                         FGlyphLayout, FMargin, FSpacing});
    FCaptionRect = placement.CaptionRect;
    FGlyphRect = placement.GlyphRect;
}

void TZelBitBtn::DrawContents(const DRAWITEMSTRUCT& drawItem) {
    CalcLayout(ClientRect());
    if ((drawItem.itemState & ODS_SELECTED) != 0) {
        FGlyphRect = FGlyphRect.Offset(1, 1);
        FCaptionRect = FCaptionRect.Offset(1, 1);
    }
    TCanvas& canvas = BufferBitmap().Canvas();
    // The caption first, so that the image lies on top where the two overlap.
    DrawCaption(canvas, FCaptionRect);
    if (ImageListImageInUse()) {
        FImages->Draw(canvas, FGlyphRect.Left, FGlyphRect.Top, FImageIndex, Enabled());
        return;
    }
    if (FGlyph.Empty()) {
        return;
    }
    const bool disabled = !Enabled();
    const TRect cell = GlyphCell(FGlyph.Width(), FGlyph.Height(), FNumGlyphs, disabled);
    TBitmap image;
    image.Assign(FGlyph, cell);
    if (image.Empty()) {
        return;
    }
    image.Transparent = true;
    image.TransparentMode = TTransparentMode::tmAuto; // the key is the cell's bottom-left pixel
    if (FNumGlyphs == 1 && disabled) {
        DrawDisabledBitmap(canvas, FGlyphRect, image, 0);
    } else {
        canvas.Draw(FGlyphRect.Left, FGlyphRect.Top, image);
    }
}

void TZelBitBtn::ActionChange(TComponent* sender, bool checkDefaults) {
    TZelButton::ActionChange(sender, checkDefaults);
    // The flag is not consulted: an image list and index already set are replaced.
    const auto* action = dynamic_cast<const TCustomAction*>(sender);
    if (action == nullptr || !FGlyph.Empty() || action->ActionList() == nullptr) {
        return;
    }
    TCustomImageList* images = action->ActionList()->Images();
    if (images != nullptr && action->ImageIndex >= 0 && action->ImageIndex < images->Count()) {
        SetImages(images);
        SetImageIndex(action->ImageIndex);
    }
}

} // namespace tarnelo
