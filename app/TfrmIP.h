#pragma once

// The program's one window. It only moves data between its controls and the commands, which decide.
// TfrmIP.cpp: the window, its messages and font; TfrmIP_Layout.cpp: the controls; TfrmIP_Keyboard.cpp: tab order
// and Enter in the trace fields; then by tab: TfrmIP_Profiles.cpp (first tab), TfrmIP_Apply.cpp (applying a
// profile), TfrmIP_Conflict.cpp (second tab). The pages are TabSheets (TabSheet.cpp).

#include "app/TabSheet.h"
#include "conflict/TraceView.h"
#include "controls/buttons/ZelButton.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ImageList.h"
#include "controls/util/DpiScale.h"
#include "ipconfig/ProfileFileFormat.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ProfileView.h"
#include "platform/Dialogs.h"
#include "platform/Elevation.h"
#include "platform/win32/BackgroundCall.h"
#include "platform/win32/Handles.h"
#include "platform/win32/IcmpClient.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {

class TfrmIP final : public BaseWindow, public IProfileView, public ITraceView, public IDialogs {
    friend struct TfrmIPLayout; // the controls' table in TfrmIP_Layout.cpp

public:
    explicit TfrmIP(HINSTANCE instance);
    TfrmIP(const TfrmIP&) = delete;
    TfrmIP& operator=(const TfrmIP&) = delete;
    ~TfrmIP() override;

    // Shows the window centred on the screen; the first show fills the lists.
    void Show(int showCommand);
    // Hands dialog-style keyboard navigation (Tab, accelerators) to the window; true when it took the message.
    bool PreTranslate(MSG& msg);
    // Apply asks this for administrator rights in place of the system (tests); null: the system.
    void UseElevation(IElevation* elevation) noexcept { elevation_ = elevation; }

    // IProfileView
    void SetProfileItems(const std::vector<std::string>& names) override;
    int ProfileCount() const override;
    std::string ProfileItem(int index) const override;
    int ProfileIndex() const override;
    void SetProfileIndex(int index) override;
    int FindProfile(const std::string& name) const override;
    bool AutoChecked() const override;
    void SetAutoChecked(bool checked) override;
    std::string FieldText(AddressField field) const override;
    void SetFieldText(AddressField field, const std::string& text) override;
    void SetConnectionItems(const std::vector<std::string>& names) override;
    int ConnectionCount() const override;
    void SetConnectionIndex(int index) override;
    std::string ConnectionText() const override;

    // ITraceView
    std::string AddressText() const override;
    void SetAddressText(const std::string& text) override;
    std::string HostText() const override;
    void SetHostText(const std::string& text) override;
    std::string MemoText() const override;
    void ClearMemo() override;
    void AppendMemoLine(const std::string& line) override;
    void ProcessPendingMessages() override;

    // IDialogs
    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                         std::size_t maxLength) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;

private:
    // Event handlers, named after the control and the event they serve.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void cbProfileSelect();
    void chkAutoClick();
    void btnAddProfileClick();
    void btnDelProfileClick();
    void btnSaveProfileClick();
    void btnApplyProfileClick();
    void btnIPtoHostClick();
    void btnHostToIPClick();
    void btnSendMsgClick();
    // Return true when the key was handled (the key code becomes 0).
    bool txtIPKeyDown(WPARAM key);
    bool txtHostKeyDown(WPARAM key);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    // Shows what a handler threw; the window goes on.
    void ShowFailure(std::exception_ptr error) noexcept;
    void OnShowWindow(bool shown);
    void OnNotify(const NMHDR& header);
    void OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    LRESULT OnTraceFieldKey(WPARAM key, HWND field);
    void OnActivate(WPARAM wParam);
    void OnCommand(WORD id, WORD code, HWND control);
    void PressFocusedButton();
    void OnClick(WORD id);
    // The desktop font at the window's DPI, unless the window has it already; `relayOut` fits the labels and the
    // pages anew all the same (the controls have moved).
    void ApplyDesktopFont(bool relayOut = false);
    void OnDpiChanged(int dpi, const RECT& suggested);
    // The window's client size for its DPI.
    void SizeForDpi();

    // TfrmIP_Layout.cpp
    void CreateControls();
    void CreateLogo();
    void CreatePages();
    void CreatePageControls();
    void LoadPictures();
    void LayOut();
    // The input method a control names, selected when it takes the focus.
    const wchar_t* ImeNameOf(HWND control) const;

    HINSTANCE instance_;
    IElevation* elevation_ = nullptr;
    bool shown_ = false;
    int dpi_ = kDesignDpi; // the window's; every place and size is scaled to it
    int pictureScale_ = 0; // of the logo and ilIP's images in use; 0 before they are loaded
    win32::unique_hfont font_;
    // What the first look at the profile file found (nothing when it could not be read): a UTF-8 file is never
    // written, whatever the user does later in this run.
    std::optional<ProfileFileFormat> profileFileFormat_;
    // The profile file's first read, begun on a thread of its own before the window is made, so that a long list
    // is read while the window builds itself; first show takes it.
    win32::BackgroundCall<ProfileFileFirstRead> firstRead_;
    win32::unique_hbitmap logo_;
    win32::IcmpClient ICMP;        // starts Windows Sockets with the window
    TCustomImageList ilIP{16, 16}; // before the buttons that show its images
    TabSheet changerSheet_;
    TabSheet collisionSheet_;
    std::vector<std::pair<HWND, const wchar_t*>> imeNames_;

    // Controls, as the window declares them.
    HWND imgLogo = nullptr;
    HWND pcIP = nullptr;
    HWND tsCollision = nullptr;
    HWND tsChanger = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND txtIP = nullptr;
    HWND txtHost = nullptr;
    TZelBitBtn btnIPtoHost;
    TZelBitBtn btnHostToIP;
    HWND Memo1 = nullptr;
    TZelBitBtn btnSendMsg;
    HWND lblIPAddress = nullptr;
    HWND lblSubnetMask = nullptr;
    HWND lblGateway = nullptr;
    HWND lblPrimaryDNS = nullptr;
    HWND lblSecondaryDNS = nullptr;
    HWND txtIPAddress = nullptr;
    HWND txtSubnetMask = nullptr;
    HWND txtGateWay = nullptr;
    HWND txtPrimaryDNS = nullptr;
    HWND txtSecondaryDNS = nullptr;
    HWND lblProfile = nullptr;
    HWND lblDevice = nullptr;
    HWND cbDevice = nullptr;
    HWND cbProfile = nullptr;
    HWND Bevel1 = nullptr;
    TZelBitBtn btnApplyProfile;
    TZelBitBtn btnAddProfile;
    TZelBitBtn btnDelProfile;
    TZelBitBtn btnSaveProfile;
    HWND chkAuto = nullptr;
};

} // namespace tarnelo
