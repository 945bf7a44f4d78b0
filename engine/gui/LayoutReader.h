#pragma once

#include <string>

namespace engine {

class UIWidget;

// Widget trees from layout files of the project's own JSON format
// (layout-format.md). Forgiving: unknown types, bad values and missing
// pictures are logged and skipped or defaulted; a missing or broken file
// gives an empty panel of the design size. The root remembers its file
// (UIWidget::getLayoutFile) for the log line of a failed name lookup.
class LayoutReader {
 public:
  // Autoreleased; never null.
  static UIWidget* widgetFromJsonFile(const std::string& path);
  // The same from text already read; `path` names it in log lines.
  static UIWidget* widgetFromJsonText(const std::string& text, const std::string& path);
};

}  // namespace engine
