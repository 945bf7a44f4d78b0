#include "game/data/OneOffRewards.h"

void checkBeginSendCoin() {}
