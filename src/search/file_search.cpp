#include "search/file_search.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "search/line_scan.h"
#include "search/line_starts_back.h"

namespace mzrw::search {

namespace {

class CaptureOutput : public LineOutput {
 public:
  explicit CaptureOutput(FileResult& result) : result_(result) {}
  void add(std::string& line, LineKind kind) override {
    result_.entries.push_back(
        {lineNumber, kind, result_.text.size(), line.size()});
    result_.text += line;
    result_.text += "\r\n";  // the stored form, so the set can keep the text whole
  }
  std::string& begin() override {
    start_ = result_.text.size();
    return result_.text;
  }
  void end(LineKind kind) override {
    result_.entries.push_back(
        {lineNumber, kind, start_, result_.text.size() - start_});
    result_.text += "\r\n";
  }
  std::uint32_t lineNumber = 0;

 private:
  FileResult& result_;
  std::size_t start_ = 0;
};

// Below this many buffered bytes a look ahead costs more than it saves.
constexpr std::size_t kMinLookAhead = 4096;
// Text after a line that the look from it covers too: about the five lines
// that follow a possible hit, which are read before it is searched.
constexpr std::size_t kLookPast = 1024;

}  // namespace

void FileResult::clear() {
  opened = false;
  openError.clear();
  stopped = false;
  truncated = false;
  tag.clear();
  text.clear();
  entries.clear();
  suspicious.clear();
  readError.clear();
  bytes = 0;
  encoding = {};
}

void FileResult::shrinkIfLarge() {
  constexpr std::size_t kKeptBytes = 16 * 1024;
  if (text.capacity() > kKeptBytes) std::string().swap(text);
  if (entries.capacity() * sizeof(FileEntry) > kKeptBytes)
    std::vector<FileEntry>().swap(entries);
  if (suspicious.capacity() * sizeof(std::uint32_t) > kKeptBytes)
    std::vector<std::uint32_t>().swap(suspicious);
}

FileSearcher::FileSearcher(const LineReaderOptions& options,
                           std::optional<CandidateScanner> scanner,
                           std::unique_ptr<LineSearch> search,
                           RunControl& control, std::uint32_t lineCap,
                           text::InputEncodingChoice inputEncoding)
    : reader_(window_, control, options),
      scanner_(std::move(scanner)),
      search_(std::move(search)),
      lineCap_(lineCap) {
  file_.setInputEncoding(inputEncoding);
  reader_.beginRun();
}

void FileSearcher::search(const FileTask& task, FileResult& result) {
  result.clear();
  if (task.nativePath.empty()) {
    result.openError = task.openError;
    return;
  }
  if (!file_.open(task.nativePath, &result.openError)) return;
  result.openError.clear();
  result.opened = true;

  TargetFile file;
  file.path = task.path;
  file.tag = task.tag;
  CaptureOutput out(result);
  search_->fileOpened(file, out);

  reader_.resetSuspiciousLines();
  reader_.setSuspiciousLog(&result.suspicious);
  reader_.beginFile(file_);
  pending_.clear();
  noSkipBefore_ = 0;
  if (scanner_) scanner_->restart();

  for (;;) {
    if (scanner_) skipAhead();
    const std::uint64_t pieceAt = file_.bytesRead();
    const LineStep step = reader_.readNextLine();
    if (step == LineStep::StopRequested) {
      result.stopped = true;
      break;
    }
    if (step != LineStep::LineReady) break;
    // By its place in the file: the look ahead already knows where the next
    // anchor is, so the lines before it are not looked at again, and a look
    // from a line on covers a little of the text after it for the lines
    // that follow.
    if (scanner_ && !reader_.lastPiece().empty() && holdsAnchor(pieceAt))
      pending_.push_back(reader_.lineCounter());
    if (reader_.searchable()) {
      const std::uint32_t number = reader_.searchedLineNumber();
      bool due = true;
      if (scanner_) {
        while (!pending_.empty() && pending_.front() < number) pending_.pop_front();
        due = !pending_.empty() && pending_.front() == number;
        if (due) pending_.pop_front();
      }
      if (due) {
        out.lineNumber = number;
        search_->searchLine(file, window_, number, out);
      }
    }
    window_.shift();
    if (result.entries.size() > lineCap_) {
      result.truncated = true;
      break;
    }
  }
  result.readError = file_.error();
  result.bytes = file_.bytesRead();
  result.encoding = file_.readEncoding();
  result.tag = std::move(file.tag);
  reader_.setSuspiciousLog(nullptr);
  file_.close();
}

bool FileSearcher::holdsAnchor(std::uint64_t pieceAt) {
  // The piece lies in the read buffer right before what is still unread.
  const std::string_view piece = reader_.lastPiece();
  const std::string_view rest = file_.buffered();
  const auto reach = static_cast<std::size_t>(rest.data() + rest.size() - piece.data());
  return scanner_->holds({piece.data(), std::min(reach, piece.size() + kLookPast)},
                         piece.size(), pieceAt);
}

// Moves the file past the lines that cannot hold a hit and are not within
// five lines before one that can: the window only needs the five lines
// before a possible hit and the five after it, and those after are read
// before the line reaches slot 5.
void FileSearcher::skipAhead() {
  if (!pending_.empty() || !reader_.atLineStart()) return;
  const std::uint64_t at = file_.bytesRead();
  if (at < noSkipBefore_) return;
  const std::string_view data = file_.buffered();
  if (data.size() < kMinLookAhead) return;
  const CandidateScanner::Ahead ahead =
      scanner_->findCountingLines(data, at, LineReader::kPieceBytes);
  const std::size_t candidate = ahead.candidate;
  // A line not yet whole in the buffer may still hold one.
  const std::size_t limit =
      candidate == CandidateScanner::npos ? data.size() : candidate;
  const LinesBack back = linesBack(data, limit, LineReader::kSearchedSlot);
  const std::size_t target = back.start;
  if (target == 0) {
    // Fewer than six lines lead up to the candidate, and reading on only
    // brings it nearer: no skip is possible until it has been read. Dense
    // hits would otherwise look ahead after every line.
    if (candidate != CandidateScanner::npos) noSkipBefore_ = at + candidate;
    return;
  }
  PlainLines plain;
  if (target >= ahead.counted.end) {
    plain = countPlainLinesFrom(data.data(), target, LineReader::kPieceBytes,
                                ahead.counted);
  } else if (ahead.counted.end <= limit) {
    // The look counted past the target: take back the lines between, whose
    // line feeds the walk back has just passed (all but the one before the
    // target).
    std::size_t between = 0;
    for (int i = 0; i + 1 < back.feedCount; ++i)
      if (back.feeds[i] < ahead.counted.end) ++between;
    plain = {ahead.counted.lines - between, target};
  } else {
    std::size_t between = 0;
    const char* p = data.data() + target;
    const char* const end = data.data() + ahead.counted.end;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
      ++between;
      if (++p == end) break;
    }
    plain = {ahead.counted.lines - between, target};
  }
  if (plain.lines == 0) return;
  file_.skip(plain.end);
  reader_.skipLines(static_cast<std::uint32_t>(plain.lines));
}

}  // namespace mzrw::search
