/*
 * Answers a purchase request by logging its item type, without buying anything.
 */
#include "game/modes/DoubleGameFrame.h"

#include "engine/base/Log.h"

namespace Corvale {

void DoubleGameFrame::buyItem(int type) {
  ENGINE_LOG_INFO("DoubleGameFrame::buyItem: item type %d, nothing bought yet", type);
}

}  // namespace Corvale
