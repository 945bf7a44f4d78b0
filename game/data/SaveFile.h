#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Corvale {

// Whole-file reads and atomic replacement of the save file in the document
// directory. The replacement:
//   1. writes the new bytes to the temporary, fsyncs and closes it;
//   2. when the caller hands over the previous bytes (the file as this process
//      last read or wrote it), writes them to the backup's temporary the same
//      way and renames that over the backup;
//   3. renames the temporary over the file and fsyncs the directory.
// The file itself is never renamed away, so a process killed at any point
// leaves it whole, with the old record or the new one; and the backup only
// ever receives bytes that were read or written whole as a save.
class SaveFile {
 public:
  enum class Step {
    Open,
    Write,
    Sync,
    Close,
    BackupOpen,
    BackupWrite,
    BackupSync,
    BackupClose,
    RenameToBackup,
    RenameIntoPlace,
    SyncDirectory,
    // One try of a read (open to the last byte).
    Read,
  };
  // Largest file the reader takes: a record is a few kilobytes.
  static constexpr std::size_t kMaxFileSize = 1024 * 1024;
  // Largest plain stream a save file may unscramble to; counted before
  // anything is allocated (a run pair stands for up to 255 bytes).
  static constexpr std::size_t kMaxPlainSize = 1024 * 1024;
  // Tries of a read whose error may pass (see read).
  static constexpr int kReadTries = 3;

  struct Paths {
    std::string file;
    std::string backup;
    std::string temp;
    std::string backupTemp;
  };

  static const char* stepName(Step step);

  // Test seam: a hook that returns true makes that step fail with EIO (a short
  // write for the two writes). Empty: no faults.
  static void setFaultHook(std::function<bool(Step)> hook);

  // True when the file now holds `bytes`; a failed directory fsync leaves it
  // so, with one error line. False after one error line naming the step, the
  // path and errno; the temporaries are removed then and the file is as it
  // was. `previous` null: the backup is left alone.
  static bool replace(const Paths& paths, const std::vector<unsigned char>& bytes,
                      const std::vector<unsigned char>* previous);

  enum class ReadResult { Missing, Empty, TooLarge, NotRegular, Unreadable, Read };
  // Never waits on a FIFO or a device: the file is opened without blocking
  // and taken only when it is a regular file. EINTR, EAGAIN, EMFILE, ENFILE,
  // ENOMEM and EIO may pass, so they get kReadTries tries a millisecond apart.
  // Unreadable: any other error (permissions, say), or one of those still
  // there at the last try; its errno in `error`.
  static ReadResult read(const std::string& path, std::vector<unsigned char>& bytes, int& error);

  // Why a file that read did not take whole is to be kept aside; empty when
  // it was read, or is simply not there (missing or empty).
  static std::string whyUnusable(ReadResult result, int error);
  // A plain stream scrambled with the game generator's next key.
  static std::vector<unsigned char> scramble(const unsigned char* plain, std::size_t size);
  // Unscrambles a file as read into its plain stream: null, or why the file
  // is damaged (an even length, a plain size above kMaxPlainSize), sized
  // before anything is allocated.
  static const char* unscramble(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& plain);
};

}  // namespace Corvale
