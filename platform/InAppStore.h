#pragma once

#include <memory>
#include <string>

#include "framework/PimSingleton.h"

namespace Corvale {

// Told of the store's results; the store owns it.
class IInAppStoreDelegate {
 public:
  virtual ~IInAppStoreDelegate() = default;
};

// The in-app store facade. Purchases are not allowed on this platform (coin
// packs go through buyCoin), and nothing in the game creates it.
class InAppStore : public Singleton<InAppStore> {
 public:
  static InAppStore* create(std::unique_ptr<IInAppStoreDelegate> delegate);
  static void destroy();

  bool isAllowPurchase() const { return false; }
  // Only writes its console line.
  void buy(const std::string& item);

  IInAppStoreDelegate* getDelegate() const { return m_delegate.get(); }

 private:
  explicit InAppStore(std::unique_ptr<IInAppStoreDelegate> delegate) : m_delegate(std::move(delegate)) {}

  std::unique_ptr<IInAppStoreDelegate> m_delegate;
};

}  // namespace Corvale
