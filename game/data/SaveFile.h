#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Corvale {

// Whole-file reads and atomic replacement of the save file in the document
// directory. The replacement:
//   1. writes the bytes to the temporary, flushes, fsyncs and closes it;
//   2. when the file exists, renames it to the backup name (the previous save
//      becomes the backup);
//   3. renames the temporary to the file and fsyncs the directory.
// A process killed at any point leaves a complete file, or a complete backup.
class SaveFile {
 public:
  enum class Step { Open, Write, Sync, Close, RenameToBackup, RenameIntoPlace, SyncDirectory };
  // Largest file the reader takes: a record is a few kilobytes.
  static constexpr std::size_t kMaxFileSize = 1024 * 1024;

  static const char* stepName(Step step);

  // Test seam: a hook that returns true makes that step fail (a short write
  // for Write). Empty: no faults.
  static void setFaultHook(std::function<bool(Step)> hook);

  // False after one error line naming the step, the path and errno; the
  // temporary is removed then.
  static bool replace(const std::string& path, const std::string& backupPath, const std::string& tempPath,
                      const unsigned char* bytes, std::size_t size);

  enum class ReadResult { Missing, Empty, TooLarge, Unreadable, Read };
  static ReadResult read(const std::string& path, std::vector<unsigned char>& bytes);
};

}  // namespace Corvale
