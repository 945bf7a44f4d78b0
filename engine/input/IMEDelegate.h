#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A receiver of the host keyboard's text (a text field). The dispatcher asks
// before attaching and detaching and tells after.
class IMEDelegate {
 public:
  virtual ~IMEDelegate();

  virtual bool canAttachWithIME() { return true; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return true; }
  virtual void didDetachWithIME() {}
  // UTF-8 text of `length` bytes, as one piece.
  virtual void insertText(const char* text, size_t length) = 0;
  virtual void deleteBackward() = 0;
  virtual std::string getContentText() const { return ""; }
};

}  // namespace engine
