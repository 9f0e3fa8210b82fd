#pragma once

// The control identifiers of the main window, in one place. They are unique across both tab sheets, because
// the sheets hand their notifications on to the window, which tells the controls apart by these alone.

namespace tarnelo {

enum ControlId : int {
    idPcIP = 1001,
    idTsChanger,
    idTsCollision,
    // Below the pages: the status bar and its tools button.
    idSbStatus = 1050,
    idBtnTools,
    // First tab.
    idLblProfile = 1100,
    idCbProfile,
    idChkAuto = idCbProfile + 2,
    idLblDevice,
    idCbDevice,
    idLblIPAddress,
    idTxtIPAddress,
    idLblSubnetMask,
    idTxtSubnetMask,
    idLblGateway,
    idTxtGateWay,
    idLblPrimaryDNS,
    idTxtPrimaryDNS,
    idLblSecondaryDNS,
    idTxtSecondaryDNS,
    idBtnAddProfile,
    idBtnDelProfile,
    idBtnSaveProfile,
    idBtnApplyProfile,
    // Second tab.
    idLabel1 = 1200,
    idTxtIP,
    idBtnIPtoHost,
    idLabel2,
    idTxtHost,
    idBtnHostToIP,
    idLabel3,
    idMemo1,
    idBtnSendMsg,
};

} // namespace tarnelo
