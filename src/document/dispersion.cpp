/*
 * Groups the hits of a set of concordance lines by the file each came from and works out how far
 * along its file each hit lies. collectDispersion builds the files with their tags, hits and line
 * numbers from the set alone; countFileLines then reads those files to fill in their lengths.
 * extent and position combine the two results, so a position taken before the counting is relative
 * to whatever length is stored then.
 */
#include "document/dispersion.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "document/ex_string_list.h"
#include "platform/dos_path.h"
#include "platform/drive_table.h"
#include "platform/text_reader.h"
#include "search/concordance_line.h"
#include "search/line_reader.h"
#include "search/line_scan.h"
#include "search/line_window.h"
#include "search/run_control.h"

namespace mzrw::document {
namespace {

std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  return line;
}

// With head "Total", "Total : 12" leaves "12" and matches; "Total : " and "Total : 12 a" do not.
bool endsInCount(std::string_view line, std::string_view head) {
  if (!line.starts_with(head)) return false;
  line.remove_prefix(head.size());
  if (!line.starts_with(" : ")) return false;
  line.remove_prefix(3);
  return !line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos;
}

// The count lines of Count=1: "TAG : N" and "Total : N". Only a set
// without prefixes can mistake them for hits.
bool isCountLine(std::string_view line, std::string_view tag) {
  return endsInCount(line, "Total") || (!tag.empty() && endsInCount(line, tag));
}

// Only `text` is folded, so `end` must be given in lower case.
bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

bool isWholeDosPath(std::string_view tag) {
  return tag.size() >= 3 && tag[1] == ':' && tag[2] == '\\';
}

// Lines of one open file as the search numbers them: one per read of the
// line reader, so that long lines count in the same pieces. Runs of plain
// lines are counted in the buffer and skipped, as the search skips them.
bool countLines(platform::TextReader& file, search::RunControl& control,
                std::uint32_t& lines) {
  search::LineWindow window;
  search::LineReader reader(window, control);
  reader.beginRun();
  reader.beginFile(file);
  lines = 0;
  for (;;) {
    // Whole lines can be counted in the buffer only from a line start; the rest of a line already
    // begun has to go through the reader.
    if (reader.atLineStart()) {
      const std::string_view data = file.buffered();
      const search::PlainLines plain =
          search::countPlainLines(data.data(), data.size(), search::LineReader::kPieceBytes);
      if (plain.lines > 0) {
        // The file and the reader's line numbering move on together, or the next read would carry
        // a wrong number.
        file.skip(plain.end);
        reader.skipLines(static_cast<std::uint32_t>(plain.lines));
        lines += static_cast<std::uint32_t>(plain.lines);
        control.PumpOneMessage();
        if (control.StopRequested) return false;
      }
    }
    const search::LineStep step = reader.readNextLine();
    if (step == search::LineStep::StopRequested) return false;
    // Any other step counts as finished, so the caller must look at the file's error to tell a
    // failed read from the end.
    if (step != search::LineStep::LineReady) return true;
    if (!reader.lastPiece().empty()) ++lines;
    window.shift();
  }
}

}  // namespace

// 0 when there are no hits or none has a line number.
std::uint32_t DispersionFile::lastHitLine() const {
  std::uint32_t last = 0;
  for (const DispersionHit& hit : hits) last = std::max(last, hit.line);
  return last;
}

std::uint32_t DispersionFile::extent() const {
  // A file that shrank since the search still holds its hits inside.
  return std::max(lines, lastHitLine());
}

double positionIn(std::uint32_t line, std::uint32_t extent) {
  if (line == 0 || extent == 0) return -1.0;
  return (static_cast<double>(line) - 0.5) / static_cast<double>(extent);
}

double DispersionFile::position(std::size_t k) const {
  return positionIn(hits.at(k).line, extent());
}

Dispersion collectDispersion(const CExStringList& set, int prefixFormat) {
  Dispersion result;
  result.withoutLineNumbers = prefixFormat == 1 || prefixFormat == 11;
  std::unordered_map<std::string, std::size_t> fileOfTag;
  std::string separatorTag;
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const std::string_view line = withoutLineEnd(set.at(i));
    if (search::isSeparatorLine(line)) {
      separatorTag = std::string(search::separatorTag(line));
      continue;
    }
    if (line.empty()) continue;
    const search::LinePrefix split = search::splitPrefix(line, prefixFormat);
    // In a prefixed format, a line that splitPrefix took nothing from is not a hit.
    if (prefixFormat != 1 && split.text.size() == line.size()) continue;
    if (prefixFormat == 1 && isCountLine(line, separatorTag)) continue;
    ++result.hits;

    // The last separator's tag holds for the lines below it, unless a line's own prefix names one.
    std::string tag = separatorTag;
    if (auto own = search::prefixTag(split.prefix, prefixFormat)) tag = std::string(*own);
    if (tag.empty()) {
      ++result.withoutFile;
      continue;
    }
    DispersionHit hit;
    hit.index = i;
    if (auto number = search::prefixLineNumber(split.prefix, prefixFormat); number && *number > 0)
      hit.line = static_cast<std::uint32_t>(*number);
    // The map keeps indexes, which stay valid while result.files grows. The key is a copy of the
    // tag, so the tag can be moved from afterwards.
    auto [at, added] = fileOfTag.try_emplace(tag, result.files.size());
    if (added) {
      result.files.emplace_back();
      result.files.back().tag = std::move(tag);
    }
    result.files[at->second].hits.push_back(hit);
  }
  return result;
}

// A file that fails gets a problem text and the loop goes on. A stop request ends it, leaving this
// file at 0 lines and the later ones untouched.
void countFileLines(Dispersion& dispersion, const platform::DriveTable& drives,
                    text::InputEncodingChoice encoding, search::RunControl* control) {
  search::RunControl quiet;
  search::RunControl& pump = control ? *control : quiet;
  platform::DirectoryCache folders;
  platform::TextReader reader;
  reader.setInputEncoding(encoding);
  for (DispersionFile& file : dispersion.files) {
    file.lines = 0;
    file.problem.clear();
    if (!isWholeDosPath(file.tag)) {
      // A bare file name (TagFName) or standard input names no file to read.
      file.problem = "the tag names no whole path";
      continue;
    }
    const platform::NativePathResult native = platform::toNative(drives, file.tag, folders);
    std::string reason = native.error;
    if (!native.ok || !reader.open(native.nativePath, &reason)) {
      file.problem = reason;
      continue;
    }
    std::uint32_t lines = 0;
    const bool finished = countLines(reader, pump, lines);
    // The count reached before a read error is still stored below, next to the problem.
    if (!reader.error().empty()) file.problem = reader.error();
    reader.close();
    if (!finished) return;
    file.lines = lines;
  }
}

std::optional<PlotFormat> plotFormatOf(std::string_view path) {
  if (endsWithIgnoringCase(path, ".png")) return PlotFormat::Png;
  if (endsWithIgnoringCase(path, ".svg")) return PlotFormat::Svg;
  return std::nullopt;
}

}  // namespace mzrw::document
