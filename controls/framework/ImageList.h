#pragma once

// A list of equally sized images over the system's image list, which tells the change links registered with it
// whenever its images change, and draws an image enabled or with its own disabled look.

#include "controls/drawing/Canvas.h"
#include "controls/framework/ChangeLink.h"
#include "controls/framework/Component.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

namespace tarnelo {

class TCustomImageList;

// A client's link to an image list: the list calls OnChange when its images change.
using TChangeLink = TLinkTo<TCustomImageList>;

class TCustomImageList : public TComponent {
public:
    // Images of width x height, 24-bit colour with a mask.
    TCustomImageList(int width, int height);
    ~TCustomImageList();

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    int Count() const;
    HIMAGELIST Handle() const noexcept { return handle_.get(); }

    // Adds the images of a strip; the pixels of the key colour are transparent. Returns the first new index, or
    // -1 when the system refused.
    int AddMasked(HBITMAP strip, COLORREF key);
    void Clear();
    // Images of another size from now on (a window moved to another DPI): the list starts empty, as images of the
    // old size cannot stay, and its links hear of the change.
    void SetSize(int width, int height);

    // Draws image Index with its top-left corner at (X, Y). Disabled, the image's shape is drawn embossed in the
    // button highlight and shadow colours, as the platform's lists do.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    void RegisterChanges(TChangeLink* link) { links_.Register(link); }
    void UnRegisterChanges(TChangeLink* link) noexcept { links_.Unregister(link); }

protected:
    // Tells every registered link, in order of registration.
    void Change() { links_.Notify(); }

private:
    int width_;
    int height_;
    win32::unique_himagelist handle_;
    TChangeLinks<TCustomImageList> links_{*this};
};

} // namespace tarnelo
