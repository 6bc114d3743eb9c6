// Reads the open target file line by line into the newest slot of the line
// window and cleans each line as the search options say. A physical line
// longer than one piece arrives as several lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"
#include "search/line_window.h"
#include "search/run_control.h"

namespace mzrw::search {

struct LineReaderOptions {
  // Appended where a line ended: "/", a blank or nothing (KWIC only).
  std::string lineEndMarker = "/";
  // Leading bytes of every line to drop; 0 or less drops nothing.
  int ignoredColumns = 0;
  bool ctrlCode = false;   // tab, ESC, VT, FF and DEL become blanks
  bool delSpace1 = false;  // leading ASCII and full-width blanks go
  bool delSpace3 = false;  // every run of white space becomes its first byte
  // KWOC lines: a line end becomes one blank, or nothing with noCRLF, and
  // trailing control bytes of pieces stay.
  bool kwoc = false;
  bool noCRLF = false;
};

enum class LineStep {
  LineReady,      // slot 10 holds the next line (possibly empty while draining)
  FileFinished,   // the last line has passed slot 5
  FileAbandoned,  // too many one-byte lines: a binary file
  StopRequested,  // the stop flag was seen after pumping
};

class LineReader {
 public:
  // Text bytes of one read; with the terminating zero it fills 2047 bytes.
  static constexpr std::size_t kPieceBytes = 2046;
  static constexpr int kSuspiciousLimit = 10;
  static constexpr int kSearchedSlot = 5;
  static constexpr std::uint32_t kRefreshEvery = 5000;

  LineReader(LineWindow& window, RunControl& control,
             LineReaderOptions options = {});

  void setOptions(const LineReaderOptions& options) {
    options_ = options;
    markerHoldsTab_ = options_.lineEndMarker.find('\t') != std::string::npos;
  }
  const LineReaderOptions& options() const { return options_; }

  // Starts a run: empties the window, the suspicious-line counter and the
  // byte count of the progress display.
  void beginRun();

  // Starts reading an open file; the line counter returns to 0 and the window
  // is emptied. The reader must stay open while lines are read.
  void beginFile(platform::TextReader& file);

  // One step: read, test for binary content, pump, count, clean. The caller
  // searches slot 5 when searchable() and then shifts the window.
  LineStep readNextLine();

  // Lines counted in the current file, one per step (draining included).
  std::uint32_t lineCounter() const { return lineCounter_; }
  // Slot 5 holds a line of the file once more than five steps were made.
  bool searchable() const { return lineCounter_ > kSearchedSlot; }
  // Number of the line in slot 5; meaningful when searchable().
  std::uint32_t searchedLineNumber() const {
    return lineCounter_ - kSearchedSlot;
  }
  // The last step counted a multiple of 5000 lines: the caller refreshes the
  // view when the file's hit count changed since the last refresh.
  bool refreshDue() const { return refreshDue_; }

  int suspiciousLines() const { return suspicious_; }
  // For a file searched on its own: the counter starts again at 0.
  void resetSuspiciousLines() { suspicious_ = 0; }
  void setSuspiciousLines(int count) { suspicious_ = count; }
  // Suspicious lines met since the run began, abandoned files' included.
  std::uint64_t suspiciousSeen() const { return suspiciousSeen_; }

  // Receives the number each one-byte read would have as a line (also the
  // read that abandons the file); null for none.
  void setSuspiciousLog(std::vector<std::uint32_t>* log) { log_ = log; }

  // The bytes of the last read as they came from the file, before cleaning
  // (empty while draining); valid until the next read.
  std::string_view lastPiece() const { return lastPiece_; }
  // The next read begins a line: no piece of a longer line is under way.
  bool atLineStart() const { return atLineStart_; }

  // Counts `lines` whole lines that the caller moved the file past without
  // reading them. The window is emptied: what it held was not next to what
  // comes now.
  void skipLines(std::uint32_t lines);

 private:
  bool drained() const;
  void endLine(std::string& line, bool endsWithLf, bool mayGiveBack);
  // `mayHoldTab` false: the bytes read held no tab.
  void clean(std::string& line, bool mayHoldTab) const;

  LineWindow& window_;
  RunControl& control_;
  LineReaderOptions options_;
  bool markerHoldsTab_ = false;
  platform::TextReader* file_ = nullptr;
  std::uint32_t lineCounter_ = 0;
  int suspicious_ = 0;
  std::uint64_t suspiciousSeen_ = 0;
  bool refreshDue_ = false;
  std::uint64_t bytesBefore_ = 0;  // bytes of the run's earlier files
  std::uint64_t fileBytes_ = 0;    // bytes of the current file at the last pump
  std::vector<std::uint32_t>* log_ = nullptr;
  std::string_view lastPiece_;
  bool atLineStart_ = true;
};

}  // namespace mzrw::search
