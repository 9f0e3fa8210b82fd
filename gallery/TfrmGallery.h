#pragma once

// The control library's gallery: one window that shows what the buttons can do, for those who carry the library
// on. A grid shows each face (themed where the common controls allow it, two skins, plain, flat) in each state,
// drawn by hidden model buttons; beside it, and below, live buttons show the caption effects and rotations, the
// four glyph layouts with one- and four-cell glyphs and an image-list image, disabled buttons, and a drop-down
// menu with and without its arrow.

#include "controls/buttons/ZelBtnSkinner.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/Bitmap.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ImageList.h"
#include "controls/framework/PopupMenu.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnelo {

class TfrmGallery final : public BaseWindow {
public:
    // QuitOnClose: closing the window ends the thread's message loop (the program); a test leaves it off.
    TfrmGallery(HINSTANCE instance, bool quitOnClose);
    ~TfrmGallery();

    void Show(int showCommand);
    // Every live button, in the order they were laid out.
    const std::vector<std::unique_ptr<TZelBitBtn>>& Buttons() const noexcept { return buttons_; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    // The window's whole look, into the screen's paint or a button's DC.
    void PaintInto(HDC dc) override;
    void ShowError(std::exception_ptr error) noexcept;

    void LoadPictures(HINSTANCE instance);
    void LayOutForDpi(int dpi);
    // A length or rectangle designed at 96 dpi, at the window's DPI.
    int Px(int length) const;
    TRect Px(const TRect& r) const;
    void CreateControls();
    TZelBitBtn& AddButton(const TRect& bounds, const std::string& caption);
    void DrawBackground();
    void DrawStateGrid();

    bool quitOnClose_;
    int dpi_ = kDesignDpi;
    win32::unique_hfont font_;
    win32::unique_hfont titleFont_;

    TZelBtnSkinner roundSkin_;
    TZelBtnSkinner pillSkin_;
    TBitmap glyphOne_;
    TBitmap glyphFour_;
    TCustomImageList images_{16, 16};
    TPopupMenu menu_;

    // The face grid: one hidden model button per face, moved to each cell and drawn there in each state.
    std::vector<std::unique_ptr<TZelButton>> models_;
    // What the window shows behind its buttons, drawn once: gradient, checked panel, headings.
    TBitmap background_;
    TBitmap grid_;
    bool drawingGrid_ = false;
    std::vector<std::unique_ptr<TZelBitBtn>> buttons_;
};

} // namespace tarnelo
