// The second tab's controls: names, places, sizes, captions and tab order, in one table; and Enter in the two
// trace fields.

#include "app/shared/ControlIds.h"
#include "app/trace/TracePage.h"

#include <commctrl.h>

namespace tarnelo {

namespace {

// The IME name handed to CreateRows together with the table; the pairs CreateRows returns become
// imeNames_, which ImeNameOf searches by control handle.
constexpr wchar_t kCollisionIme[] = L"한국어 입력 시스템 (IME 2000)";

using Row = ControlRow<TracePage>;

} // namespace

// In tab order; each label stands just before the control it describes.
struct TracePageLayout {
    // The table lives in a friend struct so its rows can name TracePage's private control members
    // and click handlers through member pointers.
    static const Row controls[];
};

const Row TracePageLayout::controls[] = {
    {&TracePage::Label1, idLabel1, RowClass::Static, L"IP 주소", kLabel, 0, 4, 4, 37, 13, false},
    {&TracePage::txtIP, idTxtIP, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 4, 20, 205, 21, true},
    {&TracePage::Label2, idLabel2, RowClass::Static, L"호스트 이름", kLabel, 0, 4, 48, 63, 13, false},
    {&TracePage::txtHost, idTxtHost, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 4, 64, 201, 21, true},
    ImageButton(&TracePage::btnIPtoHost, idBtnIPtoHost, L"추적", 212, 20, 75, 21, 0, &TracePage::btnIPtoHostClick),
    ImageButton(&TracePage::btnHostToIP, idBtnHostToIP, L"추적", 212, 64, 75, 21, 0, &TracePage::btnHostToIPClick),
    {&TracePage::Label3, idLabel3, RowClass::Static, L"메시지", kLabel, 0, 4, 92, 36, 13, false},
    {&TracePage::Memo1, idMemo1, RowClass::Edit, nullptr, kMemo, WS_EX_CLIENTEDGE, 4, 108, 281, 109, true},
    ImageButton(&TracePage::btnSendMsg, idBtnSendMsg, L"빨리 바꿔!! 씨~~", 152, 220, 133, 25, 1,
                &TracePage::btnSendMsgClick),
};

void TracePage::CreateControls(const PageContext& context, int dpi) {
    // The context is copied first, because the click handlers reached from a field's Enter use
    // context_.jobs and context_.dialogs.
    context_ = context;
    imeNames_ = CreateRows<TracePage>(*this, TracePageLayout::controls, kCollisionIme, context, dpi);
    // The key handlers are set before Attach takes the edit boxes over, so a key arriving after
    // Attach finds OnKeyDown set.
    ipField_.OnKeyDown = [this](WPARAM key) { return txtIPKeyDown(key); };
    hostField_.OnKeyDown = [this](WPARAM key) { return txtHostKeyDown(key); };
    // The chained assignment gives both fields the same failure display from the page context.
    ipField_.OnError = hostField_.OnError = context.showFailure;
    ipField_.Attach(txtIP);
    hostField_.Attach(txtHost);
}

void TracePage::LayOut(int dpi) {
    // The same table places the controls again, so creation and every later layout at a new dpi
    // read the same positions.
    PlaceRows<TracePage>(*this, TracePageLayout::controls, dpi);
}

// Only Enter is taken. Returning true makes TraceField return 0 without default handling, so the
// box neither beeps nor types anything. Enter still counts as taken when btnIPtoHostClick returns
// early because a trace is running.
bool TracePage::txtIPKeyDown(WPARAM key) {
    if (key != VK_RETURN) {
        return false;
    }
    btnIPtoHostClick();
    return true;
}

bool TracePage::txtHostKeyDown(WPARAM key) {
    if (key != VK_RETURN) {
        return false;
    }
    btnHostToIPClick();
    return true;
}

} // namespace tarnelo
