#include "app/TfrmIP.h"

namespace tarnelo {

void TfrmIP::btnApplyProfileClick() {}

} // namespace tarnelo
