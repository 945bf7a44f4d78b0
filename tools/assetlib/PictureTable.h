#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetlib {

// One board picture: the picture kind's name as the picture table writes it
// ("P2_apple": pack, "_", frame name), the emoji that shows it and its size.
struct PictureRow {
  std::string kind;
  std::string frame;  // the part after the pack's "_"
  uint32_t codePoint = 0;
  int size = 0;  // pixels of the square frame
};

// A texture pack of board pictures: one picture file holding its rows.
struct PicturePack {
  std::string name;  // "P2"
  std::string imageFile;
  int textureSize = 0;
  std::vector<PictureRow> rows;
};

// Reads the picture-emoji table:
//   pack <Name> <picture file> <texture size>
//   <Name>_<frame> <code point in hex> [size]
// Rows belong to the pack line above them. Bad lines are logged and skipped.
std::vector<PicturePack> parsePictureTable(const std::string& text, const std::string& fileName,
                                           int* badLines = nullptr);

}  // namespace assetlib
