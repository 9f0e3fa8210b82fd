#include "app/shared/ControlTable.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

namespace tarnelo {

SIZE LabelTextSize(HDC dc, const wchar_t* text, int length) {
    RECT bounds{};
    ::DrawTextW(dc, text, length, &bounds, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void CreateRowControl(const RowLook& look, TZelBitBtn* button, Function<void()> onClick, HWND* member,
                      const RowMaking& making) {
    static constexpr const wchar_t* kClassNames[] = {WC_STATICW, WC_EDITW, WC_COMBOBOXW, WC_BUTTONW};
    const PageContext& context = making.context;
    RECT bounds = ScaledBounds(look.left, look.top, look.width, look.height, making.dpi);
    HWND control = nullptr;
    if (button != nullptr) {
        button->SetImages(context.images);
        button->SetImageIndex(look.imageIndex);
        button->SetFlat(false);
        button->OnClick = std::move(onClick);
        // What a handler throws is shown as the window shows its own handlers' errors.
        button->OnError = context.showFailure;
        button->CreateHandle(context.sheet, look.id, {bounds.left, bounds.top, bounds.right, bounds.bottom},
                             win32::Narrow(look.caption));
        control = button->Handle();
    } else {
        if (making.measure != nullptr && look.windowClass == RowClass::Static && look.style == kLabel &&
            look.caption != nullptr) {
            const SIZE text = LabelTextSize(making.measure, look.caption, -1);
            bounds.right = bounds.left + text.cx;
            bounds.bottom = bounds.top + text.cy;
        }
        control = ::CreateWindowExW(look.exStyle, kClassNames[static_cast<int>(look.windowClass)], look.caption,
                                    WS_CHILD | WS_VISIBLE | look.style, bounds.left, bounds.top,
                                    bounds.right - bounds.left, bounds.bottom - bounds.top, context.sheet,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(look.id)), context.instance, nullptr);
        if (control == nullptr) {
            win32::ThrowSystemError("창의 구성 요소를 만들 수 없습니다");
        }
        *member = control;
        if (look.namesIme) {
            making.imeNames.emplace_back(control, making.imeName);
        }
        if (look.windowClass == RowClass::Edit) {
            ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no length limit
        }
    }
    if (context.font != nullptr) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(context.font), FALSE);
    }
}

} // namespace tarnelo
