#pragma once

// TZelBitBtn, the push button with an image beside its caption. Include controls/buttons/ZelButton.h.

#include "controls/buttons/ButtonLayout.h"
#include "controls/buttons/ZelCustomBtn.h"
#include "controls/drawing/Bitmap.h"
#include "controls/framework/Component.h"
#include "controls/framework/ImageList.h"

#include <windows.h>

namespace tarnelo {

// A button with an image beside its caption: a glyph strip of its own (up to four equal cells side by side) or one
// image of a shared image list, which wins over the glyph.
class TZelBitBtn : public TZelButton {
public:
    TZelBitBtn();
    ~TZelBitBtn();

    const TBitmap& Glyph() const noexcept { return FGlyph; }
    // Copies the bitmap into the button's own glyph; the cell count follows its shape.
    void SetGlyph(HBITMAP bitmap);
    void SetGlyph(const TBitmap& bitmap);
    TButtonLayout GlyphLayout() const noexcept { return FGlyphLayout; }
    void SetGlyphLayout(TButtonLayout value);
    int ImageIndex() const noexcept { return FImageIndex; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const noexcept { return FImages; }
    void SetImages(TCustomImageList* value);
    int Margin() const noexcept { return FMargin; }
    // Below -1 is ignored.
    void SetMargin(int value);
    int NumGlyphs() const noexcept { return FNumGlyphs; }
    // Outside 1..4 is ignored.
    void SetNumGlyphs(int value);
    int Spacing() const noexcept { return FSpacing; }
    void SetSpacing(int value);

    TPoint GetGlyphSize() const;
    // Fills FCaptionRect and FGlyphRect for the client rectangle; working values of a paint.
    void CalcLayout(const TRect& clientRect);
    const TRect& GlyphRect() const noexcept { return FGlyphRect; }
    const TRect& CaptionRect() const noexcept { return FCaptionRect; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void DrawContents(const DRAWITEMSTRUCT& drawItem) override;
    void ActionChange(TComponent* sender, bool checkDefaults) override;

private:
    bool ImageListImageInUse() const noexcept { return FImages != nullptr && FImageIndex != -1; }
    void GlyphChanged();
    void ImageListChange(TCustomImageList& sender);

    TButtonLayout FGlyphLayout = TButtonLayout::blGlyphLeft;
    int FSpacing = 4;
    int FMargin = 2;
    TRect FGlyphRect;
    TRect FCaptionRect;
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    TCustomImageList* FImages = nullptr;
    int FImageIndex = -1;
    TChangeLink FImageChangeLink;
};

} // namespace tarnelo
