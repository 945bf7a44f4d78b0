// The save file. The first byte picks the form of the rest: odd, a scrambled
// file as the game keeps it, loaded by the record from its document
// directory (with the file-size cap); even, a plain stream decoded as the
// load decodes one. A record that decodes must encode and decode again to the
// same fields, also after the record has taken it over.
#include "game/data/SavedRecord.h"

#include "framework/OctetsStream.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/data/PlayerRecord.h"

namespace {

using Corvale::OctetsStream;
using Corvale::PlayerRecord;
using Corvale::SavedRecord;

void checkRoundTrip(const SavedRecord& saved) {
  OctetsStream encoded;
  saved.encode(encoded);
  SavedRecord again;
  again.decode(encoded);
  fuzzsupport::check(again == saved && encoded.bytesLeft() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayerRecord& player = fuzzsupport::playerRecord();
  if (size == 0) return 0;
  if (data[0] & 1) {
    fuzzsupport::clearScratch();
    fuzzsupport::writeScratchFile(PlayerRecord::kSaveFileName, data + 1, size - 1);
    player.load();
  } else {
    const OctetsStream stream(Corvale::Octets(data + 1, size - 1));
    SavedRecord saved;
    try {
      saved.decode(stream);
    } catch (const Corvale::ProtocolException&) {
      return 0;
    }
    checkRoundTrip(saved);
    player.commitSaved(saved);
  }
  checkRoundTrip(player.captureSaved());
  return 0;
}
