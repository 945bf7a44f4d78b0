#pragma once

namespace Corvale {

// The VS match kit's listener.
class IMultiPlayerMatchDelegate {
 public:
  virtual ~IMultiPlayerMatchDelegate() = default;
};

// The kit's platform implementation; on this platform it does nothing.
class IMultiPlayerMatchImp {
 public:
  virtual ~IMultiPlayerMatchImp() = default;
};

// The online VS match kit, one for the process. Stand-in until the VS mode
// lands: made and ended with the game, matching nobody.
class MultiPlayerMatchKit {
 public:
  // Makes the kit when none exists, with the implementation of the kit type;
  // it owns the listener from then on. The existing kit otherwise (the
  // listener given is then deleted).
  static MultiPlayerMatchKit* init(int minPlayers, int maxPlayers, int kitType,
                                   IMultiPlayerMatchDelegate* delegate);
  static void destroy();
  static MultiPlayerMatchKit* getInstance() { return s_kit; }

  int getMinPlayers() const { return m_minPlayers; }
  int getMaxPlayers() const { return m_maxPlayers; }
  int getKitType() const { return m_kitType; }

 private:
  MultiPlayerMatchKit(int minPlayers, int maxPlayers, int kitType, IMultiPlayerMatchDelegate* delegate);
  ~MultiPlayerMatchKit();

  int m_minPlayers;
  int m_maxPlayers;
  int m_kitType;
  IMultiPlayerMatchDelegate* m_delegate;
  IMultiPlayerMatchImp* m_imp;
  static MultiPlayerMatchKit* s_kit;
};

}  // namespace Corvale
