/*
 * Keeps the typed text apart from the text on show, which is either the input or the placeholder.
 * Keyboard input arrives in insertText and deleteBackward, is offered to the listener and, if not
 * refused, goes through setString to show, which hands the visible text to the label base for
 * rendering. Attaching and detaching go through the shared dispatcher, which asks the can...
 * methods here.
 */
#include "engine/label/TextFieldTTF.h"

#include "engine/input/IMEDispatcher.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0xBD & 0xC0 is 0x80, while the lead byte 0xE4
// gives 0xC0.
bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize) {
  return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
  return Sprite::createInitialized<TextFieldTTF>([&](TextFieldTTF* field) {
    return field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
  });
}

// Takes the field out of the dispatcher, which would otherwise be left with a pointer to a
// destroyed object.
TextFieldTTF::~TextFieldTTF() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize) {
  // Must come before initWithString, which calls the overridden setString and so shows the
  // placeholder for the empty text.
  m_placeholder = placeholder;
  return initWithString("", fontName, fontSize, dimensions, alignment, TextVAlignment::Top);
}

bool TextFieldTTF::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool TextFieldTTF::detachWithIME() {
  IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
  // A field that isn't attached already counts as detached, and the listener isn't asked.
  if (ime->getAttachedDelegate() != this) return true;
  return ime->detachDelegateWithIME(this);
}

bool TextFieldTTF::isAttachedWithIME() const {
  return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this;
}

// The listener answers true to refuse, hence the negation; without a listener attaching is
// allowed.
bool TextFieldTTF::canAttachWithIME() { return !(m_delegate && m_delegate->onTextFieldAttachWithIME(this)); }

bool TextFieldTTF::canDetachWithIME() { return !(m_delegate && m_delegate->onTextFieldDetachWithIME(this)); }

void TextFieldTTF::insertText(const char* text, size_t length) {
  std::string piece(text, length);
  if (m_delegate && m_delegate->onTextFieldInsertText(this, piece.c_str(), piece.size())) return;
  size_t lineFeed = piece.find('\n');
  // "ab\ncd" appends "ab" and then detaches; a piece that starts with a line feed adds nothing and
  // just detaches. Without a line feed, substr takes the whole piece.
  if (lineFeed != 0) {
    RefGuard keep(this);
    setString(m_input + piece.substr(0, lineFeed));
  }
  if (lineFeed != std::string::npos) detachWithIME();
}

void TextFieldTTF::deleteBackward() {
  if (m_input.empty()) return;
  // Walks back from the last byte to the lead byte of its character: for "a" followed by E4 BD A0,
  // start goes 3, 2, 1 and three bytes are removed.
  size_t start = m_input.size() - 1;
  while (start > 0 && isContinuationByte(static_cast<unsigned char>(m_input[start]))) --start;
  std::string deleted = m_input.substr(start);
  if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, deleted.c_str(), deleted.size())) return;
  setString(m_input.substr(0, start));
}

void TextFieldTTF::setString(const std::string& text) {
  m_input = text;
  show();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
  m_placeholder = placeholder;
  show();
}

size_t TextFieldTTF::getCharCount() const {
  size_t count = 0;
  // Counts the bytes that begin a character, so a three-byte character adds 1.
  for (unsigned char byte : m_input) count += !isContinuationByte(byte);
  return count;
}

// The call must be qualified: a plain setString would come back to this class's override, store
// the placeholder as input and recurse.
void TextFieldTTF::show() { LabelTTF::setString(m_input.empty() ? m_placeholder : m_input); }

}  // namespace engine
