/*
 * Keeps one match kit for the process behind a static pointer. init() makes it once, and destroy()
 * deletes it and clears the pointer, so a later init() builds a new one. The kit owns its listener
 * and its implementation and deletes both.
 */
#include "game/modes/MultiPlayerMatchKit.h"

namespace Corvale {

MultiPlayerMatchKit* MultiPlayerMatchKit::s_kit = nullptr;

MultiPlayerMatchKit* MultiPlayerMatchKit::init(int minPlayers, int maxPlayers, int kitType,
                                               IMultiPlayerMatchDelegate* delegate) {
  if (s_kit != nullptr) {
    delete delegate;
    return s_kit;
  }
  s_kit = new MultiPlayerMatchKit(minPlayers, maxPlayers, kitType, delegate);
  return s_kit;
}

void MultiPlayerMatchKit::destroy() {
  delete s_kit;
  s_kit = nullptr;
}

MultiPlayerMatchKit::MultiPlayerMatchKit(int minPlayers, int maxPlayers, int kitType,
                                         IMultiPlayerMatchDelegate* delegate)
    : m_minPlayers(minPlayers),
      m_maxPlayers(maxPlayers),
      m_kitType(kitType),
      m_delegate(delegate),
      m_imp(new IMultiPlayerMatchImp()) {}

MultiPlayerMatchKit::~MultiPlayerMatchKit() {
  delete m_imp;
  delete m_delegate;
}

}  // namespace Corvale
