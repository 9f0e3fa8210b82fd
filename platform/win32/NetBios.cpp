/*
 * Copies one NetBiosCommand into an NCB and submits it with Netbios, returning the command's
 * result code.
 */
#include "platform/win32/NetBios.h"

#include "text/Failure.h"

#include <windows.h>

#include <nb30.h>

#include <algorithm>

namespace tarnelo::win32 {

std::uint8_t NetBios::Submit(const NetBiosCommand& command) {
    // ncb_length is a WORD, so a buffer over 65535 bytes cannot be described and is refused.
    if (command.buffer.size() > 0xFFFF) {
        ThrowFault("NetBIOS buffer too large");
    }
    NCB ncb{};
    ncb.ncb_command = command.command;
    ncb.ncb_lana_num = command.lana;
    std::copy(command.callname.begin(), command.callname.end(), ncb.ncb_callname);
    std::copy(command.name.begin(), command.name.end(), ncb.ncb_name);
    // An empty buffer leaves ncb_buffer null and ncb_length zero.
    if (!command.buffer.empty()) {
        ncb.ncb_buffer = command.buffer.data();
        ncb.ncb_length = static_cast<WORD>(command.buffer.size());
    }
    return ::Netbios(&ncb);
}

} // namespace tarnelo::win32
