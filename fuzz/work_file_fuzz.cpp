// Decoding arbitrary bytes as a work file must not crash; what decodes must
// encode into bytes that decode to the same document. Read from a file as
// the loader does, block by block, the bytes decode to the same outcome.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/archive.h"
#include "document/mzrw_doc.h"
#include "document/work_file.h"

namespace {

using mzrw::document::CMzrwDoc;
using mzrw::document::ResultKind;

bool sameDocument(const CMzrwDoc& a, const CMzrwDoc& b) {
  for (int k = 0; k < mzrw::document::kResultKindCount; ++k) {
    const auto kind = static_cast<ResultKind>(k);
    const auto& x = a.results(kind);
    const auto& y = b.results(kind);
    if (!std::equal(x.begin(), x.end(), y.begin(), y.end())) return false;
  }
  return a.searchInfo() == b.searchInfo() &&
         a.currentKind() == b.currentKind() &&
         a.searchLineCount() == b.searchLineCount() &&
         a.formatVersion() == b.formatVersion();
}

// The outcome of decoding `input` from a file descriptor, into `doc`.
mzrw::document::WorkFileResult decodeFromFile(std::string_view input,
                                              CMzrwDoc& doc) {
  static const int fd = ::memfd_create("work-file", 0);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, input.data(), input.size(), 0) !=
          static_cast<ssize_t>(input.size()) ||
      ::lseek(fd, 0, SEEK_SET) != 0)
    std::abort();
  mzrw::document::ArchiveReader in(fd, input.size());
  return mzrw::document::decodeWorkFile(in, doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CMzrwDoc first;
  const auto decoded = mzrw::document::decodeWorkFile(input, first);
  CMzrwDoc fromFile;
  const auto read = decodeFromFile(input, fromFile);
  if (read.status != decoded.status || read.error != decoded.error ||
      read.trailingBytes != decoded.trailingBytes ||
      !sameDocument(first, fromFile))
    std::abort();
  if (!decoded.ok()) {
    if (first.results(ResultKind::SearchResult).GetCount() != 0) std::abort();
    return 0;
  }
  std::string encoded;
  const auto stored = mzrw::document::encodeWorkFile(first, encoded);
  if (!stored.ok()) std::abort();
  if (stored.status == mzrw::document::WorkFileStatus::StoredEmpty) return 0;
  CMzrwDoc second;
  if (mzrw::document::decodeWorkFile(encoded, second).status !=
      mzrw::document::WorkFileStatus::Ok)
    std::abort();
  if (!sameDocument(first, second)) std::abort();
  std::string again;
  if (!mzrw::document::encodeWorkFile(second, again).ok() || again != encoded)
    std::abort();
  return 0;
}
