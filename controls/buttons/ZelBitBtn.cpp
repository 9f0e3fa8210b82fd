#include "controls/buttons/ZelBitBtn.h"

#include "controls/drawing/ZelGraphics.h"

namespace tarnelo {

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
                                         FGlyphLayout, FMargin, FSpacing, Dpi()});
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
    const auto* action = KindCast<TCustomAction>(sender);
    if (action == nullptr || !FGlyph.Empty() || action->ActionList() == nullptr) {
        return;
    }
    TCustomImageList* images = action->ActionList()->Images();
    if (images != nullptr && action->ImageIndex() >= 0 && action->ImageIndex() < images->Count()) {
        SetImages(images);
        SetImageIndex(action->ImageIndex());
    }
}

} // namespace tarnelo
