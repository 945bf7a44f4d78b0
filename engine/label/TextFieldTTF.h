#pragma once

#include <cstddef>
#include <string>

#include "engine/input/IMEDelegate.h"
#include "engine/label/LabelTTF.h"

namespace engine {

class TextFieldTTF;

// A text field's listener. Each call answers true to refuse.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool onTextFieldAttachWithIME(TextFieldTTF*) { return false; }
  virtual bool onTextFieldDetachWithIME(TextFieldTTF*) { return false; }
  // One insertion of the keyboard, however many characters it carries.
  virtual bool onTextFieldInsertText(TextFieldTTF*, const char* /*text*/, size_t /*length*/) { return false; }
  // The last whole UTF-8 character, about to go.
  virtual bool onTextFieldDeleteBackward(TextFieldTTF*, const char* /*deletedText*/, size_t /*length*/) {
    return false;
  }
};

// A TrueType label fed by the host keyboard through the IME dispatcher. While
// the text is empty it shows the placeholder. An insertion is offered to the
// listener as one piece; a line feed is never inserted: an accepted
// insertion keeps the part before its first line feed, and a line feed in it
// ends the editing (the field detaches). A deletion takes the last whole
// UTF-8 character. The listener is not retained.
class TextFieldTTF : public LabelTTF, public IMEDelegate {
 public:
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                float fontSize);
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                TextHAlignment alignment, const std::string& fontName,
                                                float fontSize);
  ~TextFieldTTF() override;

  bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                           const std::string& fontName, float fontSize);

  // True when attached afterwards.
  virtual bool attachWithIME();
  // True when detached afterwards.
  virtual bool detachWithIME();
  bool isAttachedWithIME() const;

  void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
  TextFieldDelegate* getDelegate() const { return m_delegate; }

  // The typed text (the label shows the placeholder while it is empty).
  void setString(const std::string& text) override;
  const std::string& getString() const { return m_input; }
  void setPlaceHolder(const std::string& placeholder);
  const std::string& getPlaceHolder() const { return m_placeholder; }
  size_t getCharCount() const;

  // IMEDelegate.
  bool canAttachWithIME() override;
  bool canDetachWithIME() override;
  void insertText(const char* text, size_t length) override;
  void deleteBackward() override;
  std::string getContentText() const override { return m_input; }

 private:
  void show();

  TextFieldDelegate* m_delegate = nullptr;
  std::string m_input;
  std::string m_placeholder;
};

}  // namespace engine
