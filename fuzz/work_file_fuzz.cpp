// Decoding arbitrary bytes as a work file must not crash; what decodes must
// encode into bytes that decode to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/mzrw_doc.h"
#include "document/work_file.h"

namespace {

using mzrw::document::CMzrwDoc;
using mzrw::document::ResultKind;

bool sameDocument(const CMzrwDoc& a, const CMzrwDoc& b) {
  for (int k = 0; k < mzrw::document::kResultKindCount; ++k) {
    const auto kind = static_cast<ResultKind>(k);
    if (a.results(kind).lines() != b.results(kind).lines()) return false;
  }
  return a.searchInfo() == b.searchInfo() &&
         a.currentKind() == b.currentKind() &&
         a.searchLineCount() == b.searchLineCount() &&
         a.formatVersion() == b.formatVersion();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CMzrwDoc first;
  if (!mzrw::document::decodeWorkFile(input, first).ok()) {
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
