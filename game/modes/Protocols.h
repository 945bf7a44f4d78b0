#pragma once

namespace Corvale {

// The online VS messages.
class Protocols {
 public:
  // Types of the VS messages, in registration order.
  enum Type {
    kRestartGame = 98,
    kPlayerInfo = 99,
    kFindObj = 100,
    kFinishGame = 101,
    kThrowDirts = 102,
    kThrowBossSkill = 103,
    kEndBossSkill = 104,
    kSubScore = 105
  };

  // One prototype of each message type, registered once; the messages'
  // fields come with the VS mode.
  static void initProtocols();
};

}  // namespace Corvale
