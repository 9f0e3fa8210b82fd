#include "gallery/TfrmGallery.h"

#include "controls/buttons/ButtonLayout.h"
#include "controls/drawing/DcGuards.h"
#include "controls/framework/ControlMessages.h"
#include "controls/util/DpiScale.h"
#include "controls/util/WindowDpi.h"
#include "gallery/res/resource.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "text/Failure.h"

#include <algorithm>
#include <array>
#include <exception>

namespace tarnelo {

namespace {

constexpr wchar_t kClassName[] = L"TZelGallery";
constexpr int kClientWidth = 740;
constexpr int kClientHeight = 600;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kMargin = 12;

// The face grid: one row per face, one column per state, and a live button at the end of each row.
constexpr int kGridLeft = 120;
constexpr int kGridTop = 62;
constexpr int kCellWidth = 96;
constexpr int kCellHeight = 30;
constexpr int kStepX = 102;
constexpr int kStepY = 36;
constexpr int kFaces = 5;
constexpr int kStates = 5;
constexpr const char* kFaceNames[kFaces] = {"테마", "스킨: 아홉 조각", "스킨: 늘이기", "평면", "평면(Flat)"};
constexpr const char* kStateNames[kStates + 1] = {"보통",       "마우스 올림", "눌림",
                                                  "사용 안 함", "기본 단추",   "직접 눌러 보기"};
enum Face { fTheme, fRoundSkin, fPillSkin, fPlain, fFlat };

// Caption effects and rotations.
constexpr int kEffectsTop = 268;
constexpr int kRotationTop = 330;
constexpr int kDropDownLeft = 400;

// Glyph layouts: one row per kind of image, one column per layout and a disabled one.
constexpr int kGlyphLeft = 120;
constexpr int kGlyphTop = 444;
constexpr int kGlyphWidth = 100;
constexpr int kGlyphHeight = 44;
constexpr int kGlyphStepX = 106;
constexpr int kGlyphStepY = 50;
constexpr const char* kGlyphKinds[3] = {"한 칸 그림", "네 칸 그림", "이미지 목록"};
constexpr const char* kLayoutNames[5] = {"왼쪽", "오른쪽", "위", "아래", "사용 안 함"};

constexpr std::string_view kStartGalleryAgain = "갤러리를 다시 시작하십시오.";

constexpr TColor kBackTop = Rgb(246, 248, 252);
constexpr TColor kBackBottom = Rgb(214, 224, 240);
constexpr TColor kCheckLight = Rgb(236, 240, 246);
constexpr TColor kCheckDark = Rgb(208, 216, 230);
constexpr TColor kHeading = Rgb(30, 50, 100);

TRect Cell(int column, int row) {
    const int x = kGridLeft + column * kStepX;
    const int y = kGridTop + row * kStepY;
    return {x, y, x + kCellWidth, y + kCellHeight};
}

TColor Mix(TColor a, TColor b, int step, int steps) {
    const auto channel = [&](int shift) {
        const int from = (a >> shift) & 0xFF;
        const int to = (b >> shift) & 0xFF;
        return from + (to - from) * step / steps;
    };
    return Rgb(channel(0), channel(8), channel(16));
}

// The icon-title font of the desktop at the window's DPI, as the program's window takes it.
TFont DesktopFont(int dpi) {
    LOGFONTW lf{};
    TFont font;
    if (IconTitleFontForDpi(dpi, lf)) {
        font.Name = win32::Narrow(lf.lfFaceName);
        font.Height = lf.lfHeight;
        font.Charset = lf.lfCharSet;
    }
    return font;
}

win32::unique_hbitmap LoadPicture(HINSTANCE instance, int id) {
    win32::unique_hbitmap bitmap(
        static_cast<HBITMAP>(::LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) {
        throw win32::SystemError("갤러리 그림을 읽을 수 없습니다.", ::GetLastError(), kStartGalleryAgain);
    }
    return bitmap;
}

// Gives a skinner the five cells of a strip (normal, down, enter, disabled, focused).
void LoadSkin(TZelBtnSkinner& skinner, HINSTANCE instance, int id) {
    TBitmap strip;
    strip.Assign(LoadPicture(instance, id).get());
    const int width = strip.Width() / 5;
    for (int i = 0; i < 5; ++i) {
        TBitmap cell;
        cell.Assign(strip, {i * width, 0, (i + 1) * width, strip.Height()});
        skinner.SetBitmap(static_cast<TZelBtnState>(i), cell);
    }
}

} // namespace

TfrmGallery::TfrmGallery(HINSTANCE instance, bool quitOnClose)
    : BaseWindow(TControls::ctLibrary), quitOnClose_(quitOnClose) {
    WNDCLASSEXW wc{};
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kClassName;
    RegisterClass(wc, "갤러리 창을 준비할 수 없습니다.");
    LoadPictures(instance);

    CreateTopLevel({.ClassName = kClassName, .Title = L"Zel 컨트롤 갤러리", .Style = kStyle, .Instance = instance},
                   kClientWidth, kClientHeight, "갤러리 창을 만들 수 없습니다.");
    LayOutForDpi(WindowDpi(Handle()));
}

// The whole gallery at a DPI: its lengths, designed at 96 dpi, and its fonts scaled to it; the window's client
// area sized to match.
void TfrmGallery::LayOutForDpi(int dpi) {
    dpi_ = dpi;
    buttons_.clear();
    models_.clear();
    const RECT frame = FrameForClient(Px(kClientWidth), Px(kClientHeight), kStyle, 0, dpi_);
    ::SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateControls();
    DrawBackground();
    DrawStateGrid();
}

int TfrmGallery::Px(int length) const {
    return ScaleForDpi(length, dpi_);
}

TRect TfrmGallery::Px(const TRect& r) const {
    return {Px(r.Left), Px(r.Top), Px(r.Right), Px(r.Bottom)};
}

// The window goes first, while the buttons, skins and pictures it shows are still there.
TfrmGallery::~TfrmGallery() {
    DestroyHandle();
}

void TfrmGallery::Show(int showCommand) {
    ::ShowWindow(Handle(), showCommand);
    ::UpdateWindow(Handle());
}

void TfrmGallery::LoadPictures(HINSTANCE instance) {
    LoadSkin(roundSkin_, instance, IDB_SKIN_ROUND);
    // Nine pieces: the rounded corners (6 x 6) stay as drawn and let the window through where they are magenta.
    roundSkin_.SetFixedWidth(6);
    roundSkin_.SetFixedHeight(6);
    roundSkin_.SetTransparentColor(Rgb(255, 0, 255));
    LoadSkin(pillSkin_, instance, IDB_SKIN_PILL);
    // Stretched whole; the key is each cell's top-left pixel.
    pillSkin_.SetFixedWidth(0);
    pillSkin_.SetFixedHeight(0);

    glyphOne_.Assign(LoadPicture(instance, IDB_GLYPH_ONE).get());
    glyphFour_.Assign(LoadPicture(instance, IDB_GLYPH_FOUR).get());
    if (images_.AddMasked(LoadPicture(instance, IDB_IMAGES).get(), RGB(255, 0, 255)) < 0) {
        throw Failure("이미지 목록을 만들 수 없습니다.\n\n" + std::string(kStartGalleryAgain));
    }

    menu_.Add("첫째 항목", {});
    menu_.Add("둘째 항목", {});
    menu_.Add("셋째 항목", {});
}

TZelBitBtn& TfrmGallery::AddButton(const TRect& bounds, const std::string& caption) {
    auto& button = *buttons_.emplace_back(std::make_unique<TZelBitBtn>());
    button.OnError = [this](std::exception_ptr error) { ShowError(error); };
    button.SetFont(DesktopFont(dpi_));
    button.CreateHandle(Handle(), static_cast<int>(100 + buttons_.size()), Px(bounds), caption);
    return button;
}

namespace {

// What makes each row of the grid the face it shows.
void SetUpFace(TZelButton& button, int face, TZelBtnSkinner& roundSkin, TZelBtnSkinner& pillSkin) {
    button.SetThemeAware(face == fTheme);
    if (face == fRoundSkin) {
        button.SetSkinner(&roundSkin);
    } else if (face == fPillSkin) {
        button.SetSkinner(&pillSkin);
    } else if (face == fPlain || face == fFlat) {
        button.SetFlat(face == fFlat);
        button.SetColorFocused(Rgb(200, 225, 250));
        button.SetColorDown(Rgb(170, 190, 215));
        button.SetColorDisabled(Rgb(228, 228, 228));
    }
}

} // namespace

void TfrmGallery::CreateControls() {
    const TFont desktop = DesktopFont(dpi_);

    for (int face = 0; face < kFaces; ++face) {
        auto& model = *models_.emplace_back(std::make_unique<TZelButton>());
        model.SetFont(desktop);
        model.CreateHandle(Handle(), 0, Px(Cell(0, face)), "단추");
        ::ShowWindow(model.Handle(), SW_HIDE);
        SetUpFace(model, face, roundSkin_, pillSkin_);

        SetUpFace(AddButton(Cell(kStates, face), "눌러 보십시오"), face, roundSkin_, pillSkin_);
    }

    // Caption effects, in a larger bold face so that they show.
    TFont large = desktop;
    large.Height = -Px(15);
    large.Bold = true;
    constexpr const char* effectNames[] = {"보통", "양각", "굵게 양각", "음각", "굵게 음각", "그림자", "윤곽선"};
    for (int i = 0; i < 7; ++i) {
        const int x = kMargin + i * kStepX;
        auto& button = AddButton({x, kEffectsTop, x + kCellWidth, kEffectsTop + kCellHeight}, effectNames[i]);
        button.SetFont(large);
        button.SetThemeAware(false);
        button.CaptionStyle().SetTextStyle(static_cast<TZelTextStyle>(i));
        if (i == static_cast<int>(TZelTextStyle::ztsOutline)) {
            button.CaptionStyle().SetOutlineFillColor(clWhite);
        }
    }

    // Rotations: any angle, with the caption kept inside the face.
    constexpr int angles[] = {0, 30, 90, 180, 270};
    for (int i = 0; i < 5; ++i) {
        const int x = kMargin + i * 70;
        auto& button = AddButton({x, kRotationTop, x + 64, kRotationTop + 64}, std::to_string(angles[i]) + "도");
        button.SetFont(large);
        button.SetThemeAware(false);
        button.CaptionStyle().SetTextStyle(TZelTextStyle::ztsShadow);
        button.CaptionStyle().SetAngle(angles[i]);
    }

    // A drop-down menu with its arrow, and without it (a press still pops the menu up).
    auto& withArrow =
        AddButton({kDropDownLeft, kRotationTop, kDropDownLeft + 160, kRotationTop + 28}, "메뉴, 화살표 있음");
    withArrow.SetDropDownMenu(&menu_);
    withArrow.SetShowDropDownArrow(true);
    auto& withoutArrow =
        AddButton({kDropDownLeft, kRotationTop + 36, kDropDownLeft + 160, kRotationTop + 64}, "메뉴, 화살표 없음");
    withoutArrow.SetDropDownMenu(&menu_);

    // Enter clicks the default button wherever the focus stands but on another button; Escape clicks the cancel
    // button. The title says which was clicked.
    constexpr int kKeysLeft = kDropDownLeft + 170;
    auto& byEnter = AddButton({kKeysLeft, kRotationTop, kKeysLeft + 150, kRotationTop + 28}, "기본 단추 (Enter)");
    byEnter.SetDefault(true);
    byEnter.OnClick = [this] { ::SetWindowTextW(Handle(), L"Zel 컨트롤 갤러리 - 기본 단추를 눌렀습니다"); };
    auto& byEscape = AddButton({kKeysLeft, kRotationTop + 36, kKeysLeft + 150, kRotationTop + 64}, "취소 단추 (Esc)");
    byEscape.SetCancel(true);
    byEscape.OnClick = [this] { ::SetWindowTextW(Handle(), L"Zel 컨트롤 갤러리 - 취소 단추를 눌렀습니다"); };

    // Glyph layouts for each kind of image; the last column is disabled (one cell shaded, the second of four
    // cells, the image list's own disabled look).
    constexpr TButtonLayout layouts[] = {TButtonLayout::blGlyphLeft, TButtonLayout::blGlyphRight,
                                         TButtonLayout::blGlyphTop, TButtonLayout::blGlyphBottom,
                                         TButtonLayout::blGlyphLeft};
    for (int kind = 0; kind < 3; ++kind) {
        for (int column = 0; column < 5; ++column) {
            const int x = kGlyphLeft + column * kGlyphStepX;
            const int y = kGlyphTop + kind * kGlyphStepY;
            auto& button = AddButton({x, y, x + kGlyphWidth, y + kGlyphHeight}, kLayoutNames[column]);
            button.SetGlyphLayout(layouts[column]);
            if (kind == 0) {
                button.SetGlyph(glyphOne_);
            } else if (kind == 1) {
                button.SetGlyph(glyphFour_);
            } else {
                button.SetImages(&images_);
                button.SetImageIndex(column % images_.Count());
            }
            if (column == 4) {
                button.SetEnabled(false);
            }
        }
    }
}

// Draws every face in every state into the grid bitmap, each model standing where its cell lies so that a
// transparent skin shows the window behind that very cell.
void TfrmGallery::DrawStateGrid() {
    const TRect last = Px(Cell(kStates - 1, kFaces - 1));
    grid_.SetSize(last.Right - Px(kGridLeft), last.Bottom - Px(kGridTop));
    drawingGrid_ = true;
    for (int face = 0; face < kFaces; ++face) {
        TZelButton& model = *models_[static_cast<std::size_t>(face)];
        for (int state = 0; state < kStates; ++state) {
            const TRect cell = Px(Cell(state, face));
            ::SetWindowPos(model.Handle(), nullptr, cell.Left, cell.Top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UINT itemState = 0;
            switch (static_cast<TZelBtnState>(state)) {
            case TZelBtnState::zbsEnter:
                ::SendMessageW(model.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
                break;
            case TZelBtnState::zbsDown:
                itemState = ODS_SELECTED;
                break;
            case TZelBtnState::zbsDisabled:
                model.SetEnabled(false);
                itemState = ODS_DISABLED;
                break;
            case TZelBtnState::zbsFocused:
                model.SetButtonStyle(true);
                itemState = ODS_FOCUS;
                break;
            default:
                break;
            }
            const DRAWITEMSTRUCT drawItem = ButtonDrawItem(model.Handle(), grid_.DC(), itemState);
            {
                const SavedDC saved(grid_.DC());
                ::SetViewportOrgEx(grid_.DC(), cell.Left - Px(kGridLeft), cell.Top - Px(kGridTop), nullptr);
                model.DrawItem(drawItem);
            }
            ::SendMessageW(model.Handle(), WM_MOUSELEAVE, 0, 0);
            model.SetEnabled(true);
            model.SetButtonStyle(false);
        }
    }
    drawingGrid_ = false;
}

void TfrmGallery::DrawBackground() {
    background_.SetSize(Px(kClientWidth), Px(kClientHeight));
    TCanvas& canvas = background_.Canvas();
    constexpr int bands = kClientHeight / 4;
    for (int band = 0; band < bands; ++band) {
        canvas.SetBrush(Mix(kBackTop, kBackBottom, band, bands - 1));
        canvas.FillRect(Px(TRect{0, band * 4, kClientWidth, band * 4 + 4}));
    }
    // A checked panel behind the faces, so that what the skins let through is plain to see.
    constexpr int square = 6;
    const TRect panel{kGridLeft - 4, kGridTop - 4, Cell(kStates, kFaces - 1).Right + 4,
                      Cell(kStates, kFaces - 1).Bottom + 4};
    for (int y = panel.Top; y < panel.Bottom; y += square) {
        for (int x = panel.Left; x < panel.Right; x += square) {
            canvas.SetBrush(((x - panel.Left) / square + (y - panel.Top) / square) % 2 == 0 ? kCheckLight : kCheckDark);
            canvas.FillRect(Px(TRect{x, y, std::min(x + square, panel.Right), std::min(y + square, panel.Bottom)}));
        }
    }

    TFont heading = DesktopFont(dpi_);
    heading.Bold = true;
    heading.Color = kHeading;
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFont(heading);
    const auto text = [&](const std::string& s, const TRect& at, unsigned flags) {
        TRect r = Px(at);
        canvas.DrawText(s, r, flags);
    };
    constexpr unsigned line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    text("TZelButton, TZelBitBtn, TZelBtnSkinner: 모양, 상태, 글자, 그림", {kMargin, 8, kClientWidth, 28}, line);
    text("모양과 상태", {kMargin, 38, kGridLeft, 58}, line);
    text("글자 효과", {kMargin, kEffectsTop - 20, 300, kEffectsTop - 2}, line);
    text("회전", {kMargin, kRotationTop - 20, 300, kRotationTop - 2}, line);
    text("드롭다운 메뉴", {kDropDownLeft, kRotationTop - 20, 700, kRotationTop - 2}, line);
    text("그림 배치", {kMargin, kGlyphTop - 38, 300, kGlyphTop - 20}, line);

    TFont label = DesktopFont(dpi_);
    canvas.SetFont(label);
    for (int column = 0; column <= kStates; ++column) {
        const TRect cell = Cell(column, 0);
        text(kStateNames[column], {cell.Left - 3, kGridTop - 22, cell.Right + 3, kGridTop - 6}, line | DT_CENTER);
    }
    for (int face = 0; face < kFaces; ++face) {
        const TRect cell = Cell(0, face);
        text(kFaceNames[face], {kMargin, cell.Top, kGridLeft - 6, cell.Bottom}, line);
    }
    for (int column = 0; column < 5; ++column) {
        const int x = kGlyphLeft + column * kGlyphStepX;
        text(kLayoutNames[column], {x, kGlyphTop - 20, x + kGlyphWidth, kGlyphTop - 4}, line | DT_CENTER);
    }
    for (int kind = 0; kind < 3; ++kind) {
        const int y = kGlyphTop + kind * kGlyphStepY;
        text(kGlyphKinds[kind], {kMargin, y, kGlyphLeft - 6, y + kGlyphHeight}, line);
    }
}

void TfrmGallery::PaintInto(HDC dc) {
    ::BitBlt(dc, 0, 0, background_.Width(), background_.Height(), background_.DC(), 0, 0, SRCCOPY);
    // The grid's cells (not while the grid itself is drawn: then this paints the background under a model).
    if (!drawingGrid_) {
        for (int face = 0; face < kFaces; ++face) {
            for (int state = 0; state < kStates; ++state) {
                const TRect cell = Px(Cell(state, face));
                ::BitBlt(dc, cell.Left, cell.Top, cell.Width(), cell.Height(), grid_.DC(), cell.Left - Px(kGridLeft),
                         cell.Top - Px(kGridTop), SRCCOPY);
            }
        }
    }
}

LRESULT TfrmGallery::HandleFailure(UINT, WPARAM, LPARAM, std::exception_ptr error) noexcept {
    ShowError(error);
    return 0;
}

void TfrmGallery::ShowError(std::exception_ptr error) noexcept {
    std::string message = UserMessageOf(std::string_view());
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = UserMessageOf(e);
    } catch (...) {
    }
    ::MessageBoxW(Handle(), win32::Widen(message).c_str(), L"Zel 컨트롤 갤러리", MB_OK | MB_ICONERROR);
}

LRESULT TfrmGallery::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = Handle();
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const win32::PaintDC dc(hwnd);
        PaintInto(dc.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintInto(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_DPICHANGED: {
        // Everything again at the new DPI, at the rectangle the system suggests.
        LayOutForDpi(HIWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        DrawBackground();
        DrawStateGrid();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_DESTROY:
        if (quitOnClose_) {
            ::PostQuitMessage(0);
        }
        break;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

} // namespace tarnelo
