#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetlib {

// One board picture: the picture kind's name as the picture table writes it
// ("P2_apple": pack, "_", frame name), the emoji that shows it, the frame's
// longer side and the turn that gives the emoji its shape on the board.
struct PictureRow {
  std::string kind;
  std::string frame;  // the part after the pack's "_"
  uint32_t codePoint = 0;
  int size = 0;  // pixels of the frame's longer side
  int turn = 0;  // degrees, clockwise
};

// A texture pack of board pictures: one atlas layout holding its rows, written
// once per variant (the variants differ only in the pictures' outline colour).
struct PicturePack {
  std::string name;       // "P2"
  std::string imageFile;  // variant 1; the others replace its "_1" with "_2", "_3"
  int textureSize = 0;
  int variants = 1;
  std::vector<PictureRow> rows;

  // The picture file of each variant, variant 1 first.
  std::vector<std::string> variantFiles() const;
};

const int kMaxPictureVariants = 3;

// Reads the picture-emoji table:
//   pack <Name> <picture file> <texture size> [variants]
//   <Name>_<frame> <code point in hex> [longer side] [turn]
// Rows belong to the pack line above them. Bad lines are logged and skipped.
std::vector<PicturePack> parsePictureTable(const std::string& text, const std::string& fileName,
                                           int* badLines = nullptr);

}  // namespace assetlib
