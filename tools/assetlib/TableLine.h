#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetlib {

// One line of a whitespace-separated text table: the positional words and the
// key=value options, in the order they came.
struct TableLine {
  int number = 0;  // 1-based line number in its file
  std::vector<std::string> words;
  std::map<std::string, std::string> options;

  // The option's value, or the fallback when the line has none.
  std::string option(const std::string& key, const std::string& fallback = "") const;
};

// Calls the visitor for every line that holds a word. "#" at the start of a
// word starts a comment to the end of the line; carriage returns are dropped.
// With splitOptions, words of the form key=value become options.
void forEachTableLine(const std::string& text, bool splitOptions,
                      const std::function<void(const TableLine&)>& visit);

}  // namespace assetlib
