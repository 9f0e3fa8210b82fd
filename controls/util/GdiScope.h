#pragma once

// Scoped changes to a device context that the canvas layer makes: objects of our own selected in place of the
// DC's, the DC's saved state, and the screen's DC. Each puts back what it changed when it goes out of scope.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <utility>

namespace tarnelo {

// One slot of a device context (font, pen, brush or bitmap) that holds objects of our own. The object that the
// DC held before the first selection goes back when the slot ends, before our last object is deleted; an object
// replaced by a later selection is deleted once it is no longer selected.
template <typename Owned> class GdiSlot {
public:
    explicit GdiSlot(HDC dc) noexcept : dc_(dc) {}
    GdiSlot(const GdiSlot&) = delete;
    GdiSlot& operator=(const GdiSlot&) = delete;
    ~GdiSlot() { Restore(); }

    // Selects an object of our own; a null one is not selected (the DC keeps what it has).
    void Select(Owned object) noexcept {
        if (!object) {
            return;
        }
        SelectRaw(object.get());
        owned_ = std::move(object); // the one replaced is deselected now and can go
    }
    // Selects an object that is not ours to delete (a stock object).
    void SelectStock(HGDIOBJ object) noexcept {
        SelectRaw(object);
        owned_.reset();
    }
    // Puts the DC's own object back and deletes ours.
    void Restore() noexcept {
        if (original_ != nullptr) {
            ::SelectObject(dc_, original_);
            original_ = nullptr;
        }
        owned_.reset();
    }

    auto get() const noexcept { return owned_.get(); }

private:
    void SelectRaw(HGDIOBJ object) noexcept {
        const HGDIOBJ previous = ::SelectObject(dc_, object);
        if (original_ == nullptr && previous != HGDI_ERROR) {
            original_ = previous;
        }
    }

    HDC dc_;
    HGDIOBJ original_ = nullptr;
    Owned owned_;
};

// The whole state of a device context (origin, clipping, selections, colours), restored at the end of the scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) noexcept : dc_(dc), saved_(::SaveDC(dc)) {}
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    ~SavedDC() {
        if (saved_ != 0) {
            ::RestoreDC(dc_, saved_);
        }
    }

private:
    HDC dc_;
    int saved_;
};

// The text colour, background colour and background mode of a DC, put back at the end of the scope; the mask
// copies set them because they steer the conversion between monochrome and colour.
class SavedColours {
public:
    explicit SavedColours(HDC dc) noexcept
        : dc_(dc), text_(::GetTextColor(dc)), back_(::GetBkColor(dc)), mode_(::GetBkMode(dc)) {}
    SavedColours(const SavedColours&) = delete;
    SavedColours& operator=(const SavedColours&) = delete;
    ~SavedColours() {
        ::SetTextColor(dc_, text_);
        ::SetBkColor(dc_, back_);
        ::SetBkMode(dc_, mode_);
    }

private:
    HDC dc_;
    COLORREF text_;
    COLORREF back_;
    int mode_;
};

} // namespace tarnelo
