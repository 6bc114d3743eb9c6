// The input decoders and the encoding detection on arbitrary bytes: a
// decoder never writes more than it reads, and blocks of any size give the
// bytes and counts of one whole pass.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/encoding_detect.h"
#include "text/input_decoder.h"

namespace t = mzrw::text;

namespace {

struct Decoded {
  std::string bytes;
  t::DecodeCounts counts;
};

// Decodes in place in blocks of `block` bytes, carrying a cut-off character
// over as the reader does.
Decoded decodeInBlocks(t::FileEncoding encoding, const std::string& input, std::size_t block) {
  t::InputDecoder decoder(encoding);
  Decoded out;
  std::string carry;
  std::size_t at = 0;
  for (;;) {
    const std::size_t take = std::min(block, input.size() - at);
    std::string buffer = carry + input.substr(at, take);
    at += take;
    const bool final = at == input.size();
    std::size_t used = 0;
    const std::size_t written =
        decoder.decode(buffer.data(), buffer.size(), buffer.data(), final, &used);
    if (written > used || used > buffer.size()) std::abort();
    if (!final && buffer.size() - used > t::InputDecoder::kMaxCarry) std::abort();
    if (final && used != buffer.size()) std::abort();
    out.bytes.append(buffer.data(), written);
    carry = buffer.substr(used);
    if (final) break;
  }
  out.counts = decoder.counts();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto block = in.ConsumeIntegralInRange<std::size_t>(1, 64);
  const std::string text = in.ConsumeRemainingBytesAsString();

  (void)t::byteOrderMark(text);
  (void)t::looksLikeUtf8(text);
  (void)t::isValidCp932(text);
  (void)t::isValidEucJp(text);
  if (t::firstHighByte(text.data(), text.size()) < text.size()) (void)t::detectEncoding(text);

  for (t::FileEncoding encoding : {t::FileEncoding::Utf8, t::FileEncoding::Utf16Le,
                                   t::FileEncoding::Utf16Be, t::FileEncoding::EucJp}) {
    const Decoded whole = decodeInBlocks(encoding, text, text.size() + 1);
    const Decoded pieces = decodeInBlocks(encoding, text, block);
    if (whole.bytes.size() > text.size()) std::abort();
    if (whole.bytes != pieces.bytes) std::abort();
    if (whole.counts.replaced != pieces.counts.replaced ||
        whole.counts.invalid != pieces.counts.invalid ||
        whole.counts.firstInvalidOffset != pieces.counts.firstInvalidOffset ||
        whole.counts.firstInvalidLine != pieces.counts.firstInvalidLine)
      std::abort();
    if (whole.counts.invalid > 0 && whole.counts.firstInvalidOffset >= text.size()) std::abort();
  }
  return 0;
}
