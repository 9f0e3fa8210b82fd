#include "app/shared/ControlTable.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

namespace tarnelo {

void CreateRowControl(const RowLook& look, TZelBitBtn* button, Function<void()> onClick, HWND* member,
                      const PageContext& context, int dpi, const wchar_t* imeName,
                      std::vector<std::pair<HWND, const wchar_t*>>& imeNames) {
    static constexpr const wchar_t* kClassNames[] = {WC_STATICW, WC_EDITW, WC_COMBOBOXW, WC_BUTTONW};
    const RECT bounds = ScaledBounds(look.left, look.top, look.width, look.height, dpi);
    if (button != nullptr) {
        button->SetImages(context.images);
        button->SetImageIndex(look.imageIndex);
        button->SetFlat(false);
        button->OnClick = std::move(onClick);
        // What a handler throws is shown as the window shows its own handlers' errors.
        button->OnError = context.showFailure;
        button->CreateHandle(context.sheet, look.id, {bounds.left, bounds.top, bounds.right, bounds.bottom},
                             win32::Narrow(look.caption));
        return;
    }
    const HWND control = ::CreateWindowExW(
        look.exStyle, kClassNames[static_cast<int>(look.windowClass)], look.caption, WS_CHILD | WS_VISIBLE | look.style,
        bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, context.sheet,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(look.id)), context.instance, nullptr);
    if (control == nullptr) {
        win32::ThrowSystemError("창의 구성 요소를 만들 수 없습니다");
    }
    *member = control;
    if (look.namesIme) {
        imeNames.emplace_back(control, imeName);
    }
    if (look.windowClass == RowClass::Edit) {
        ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no length limit
    }
}

} // namespace tarnelo
