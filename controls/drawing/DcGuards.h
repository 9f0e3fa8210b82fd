#pragma once

// Scoped changes to a device context: objects selected in place of the DC's own, the DC's saved state, and its
// modes and colours. Each puts back what it changed when it goes out of scope.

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
class SavedColors {
public:
    explicit SavedColors(HDC dc) noexcept
        : dc_(dc), text_(::GetTextColor(dc)), back_(::GetBkColor(dc)), mode_(::GetBkMode(dc)) {}
    SavedColors(const SavedColors&) = delete;
    SavedColors& operator=(const SavedColors&) = delete;
    ~SavedColors() {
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

// One setting of a device context (a mode or a colour), changed for a scope and put back at its end. `Set` is the
// system function that sets it and answers the value it replaced, or `Failed` when it refused.
template <auto Set, auto Failed> class DcSetting {
public:
    template <typename Value> DcSetting(HDC dc, Value value) noexcept : dc_(dc), old_(Set(dc, value)) {}
    DcSetting(const DcSetting&) = delete;
    DcSetting& operator=(const DcSetting&) = delete;
    ~DcSetting() {
        if (old_ != Failed) {
            Set(dc_, old_);
        }
    }

private:
    HDC dc_;
    decltype(Set(HDC{}, {})) old_;
};

using StretchModeGuard = DcSetting<&::SetStretchBltMode, 0>;
using BkModeGuard = DcSetting<&::SetBkMode, 0>;
using TextColorGuard = DcSetting<&::SetTextColor, CLR_INVALID>;
using BkColorGuard = DcSetting<&::SetBkColor, CLR_INVALID>;

// The brush origin of a device context (in device units), changed for a scope and put back at its end.
class BrushOriginGuard {
public:
    BrushOriginGuard(HDC dc, POINT origin) noexcept
        : dc_(dc), set_(::SetBrushOrgEx(dc, origin.x, origin.y, &old_) != FALSE) {}
    BrushOriginGuard(const BrushOriginGuard&) = delete;
    BrushOriginGuard& operator=(const BrushOriginGuard&) = delete;
    ~BrushOriginGuard() {
        if (set_) {
            ::SetBrushOrgEx(dc_, old_.x, old_.y, nullptr);
        }
    }

private:
    HDC dc_;
    POINT old_{};
    bool set_;
};

// Selects an object into a device context and puts the old one back when it goes out of scope. Declare it after
// the object it selects, so that the old object goes back before ours is deleted.
class SelectObjectGuard {
public:
    SelectObjectGuard(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(::SelectObject(dc, object)) {}
    SelectObjectGuard(const SelectObjectGuard&) = delete;
    SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;
    ~SelectObjectGuard() {
        if (old_ != nullptr && old_ != HGDI_ERROR) {
            ::SelectObject(dc_, old_);
        }
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace tarnelo
