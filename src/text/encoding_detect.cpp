/*
 * Judges the encoding of a sample by testing its bytes against the rules of each candidate.
 * detectEncoding tries UTF-8 first, then CP932 and EUC-JP side by side, and asks uchardet when
 * these two tests agree. The tests skip the leading ASCII with firstHighByte and tolerate a
 * character cut off at the end, because a sample can stop anywhere. byteOrderMark stands apart and
 * looks at the first two or three bytes.
 */
#include "text/encoding_detect.h"

#include <uchardet/uchardet.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "text/cp932_table.h"
#include "text/sjis.h"

namespace mzrw::text {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// uchardet's guess among the encodings the reader knows; CP932 for any
// other answer, as the text is then read as it stands.
FileEncoding askDetector(std::string_view sample) {
  struct Deleter {
    void operator()(uchardet* d) const { uchardet_delete(d); }
  };
  std::unique_ptr<uchardet, Deleter> detector(uchardet_new());
  if (!detector) return FileEncoding::Cp932;
  if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0)
    return FileEncoding::Cp932;
  // The detector settles on its answer when told that the data has ended, so this must come before
  // the charset is read.
  uchardet_data_end(detector.get());
  std::string name = uchardet_get_charset(detector.get());
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name == "EUC-JP") return FileEncoding::EucJp;
  if (name == "UTF-8") return FileEncoding::Utf8;
  return FileEncoding::Cp932;
}

}  // namespace

ByteOrderMark byteOrderMark(std::string_view start) {
  if (start.size() >= 3 && start.substr(0, 3) == "\xEF\xBB\xBF")
    return {FileEncoding::Utf8, 3};
  if (start.size() >= 2 && start.substr(0, 2) == "\xFF\xFE") return {FileEncoding::Utf16Le, 2};
  if (start.size() >= 2 && start.substr(0, 2) == "\xFE\xFF") return {FileEncoding::Utf16Be, 2};
  // The default names Cp932 with length 0, so callers must check the length before they trust the
  // encoding.
  return {};
}

std::size_t firstHighByte(const char* data, std::size_t length) {
  std::size_t i = 0;
  while (i + 8 <= length) {
    // Tests the top bits of eight bytes at once. memcpy allows any alignment, and the byte loop
    // below then finds the exact place within the word.
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (word & 0x8080808080808080ull) break;
    i += 8;
  }
  while (i < length && static_cast<unsigned char>(data[i]) < 0x80) ++i;
  return i;
}

namespace {

// With `giveUp`, stops once the sample can no longer look like UTF-8 (see
// looksLikeUtf8): CP932 text shows that within its first few hundred bytes.
Utf8Tally tallySample(std::string_view sample, bool giveUp) {
  Utf8Tally tally;
  const auto* s = reinterpret_cast<const unsigned char*>(sample.data());
  const std::size_t n = sample.size();
  std::size_t i = firstHighByte(sample.data(), n);
  while (i < n) {
    const unsigned char b0 = s[i];
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    // The second byte has a narrower range after four lead bytes: this refuses overlong forms
    // after E0 and F0, surrogates after ED, and values above U+10FFFF after F4.
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
    if (b0 >= 0xE0 && b0 <= 0xEF) length = 3;
    if (b0 >= 0xF0 && b0 <= 0xF4) length = 4;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
    if (length == 0) {
      ++tally.invalid;
      ++i;
      // A further sequence takes at least two bytes, so (n - i) / 2 is the most that can still be
      // added. With 3 invalid, none valid and 400 bytes left, 300 exceeds 200 and looksLikeUtf8
      // must fail, so stopping early does not change its answer.
      if (giveUp && tally.invalid * 100 > tally.multiByte + (n - i) / 2) break;
      continue;
    }
    std::size_t k = 1;
    while (k < length && i + k < n &&
           (k == 1 ? (s[i + k] >= low && s[i + k] <= high) : isContinuation(s[i + k])))
      ++k;
    if (k == length) {
      ++tally.multiByte;
    } else if (i + k < n) {
      ++tally.invalid;
    }
    // Steps over the valid start only; the byte that broke the sequence is examined next as a
    // possible start. In E3 81 41 the first two bytes count as one invalid and 41 is read as
    // ASCII.
    i += k;
    if (giveUp && tally.invalid * 100 > tally.multiByte + (n - i) / 2) break;
  }
  return tally;
}

}  // namespace

Utf8Tally tallyUtf8(std::string_view sample) { return tallySample(sample, false); }

bool looksLikeUtf8(std::string_view sample) {
  const Utf8Tally tally = tallySample(sample, true);
  if (tally.multiByte == 0) return false;
  if (tally.invalid == 0) return true;
  // A single invalid byte thus needs at least 100 valid sequences beside it.
  return tally.multiByte >= 8 && tally.invalid * 100 <= tally.multiByte;
}

bool isValidCp932(std::string_view sample) {
  const Cp932Table& table = Cp932Table::get();
  const auto* s = reinterpret_cast<const unsigned char*>(sample.data());
  const std::size_t n = sample.size();
  for (std::size_t i = firstHighByte(sample.data(), n); i < n;) {
    const unsigned char b = s[i];
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      ++i;
      continue;
    }
    if (!isLeadByte(b)) return false;
    if (i + 1 == n) return true;
    // This also refuses a second byte that is no trail byte, since the table never marks such
    // codes.
    if (!table.assigned(static_cast<std::uint16_t>(b << 8 | s[i + 1]))) return false;
    i += 2;
  }
  return true;
}

// Checks byte ranges alone, with no table of assigned characters: 8E takes one half-width katakana
// byte, 8F takes two bytes, and other leads from A1 to FE take one. A character cut off at the end
// passes.
bool isValidEucJp(std::string_view sample) {
  const auto* s = reinterpret_cast<const unsigned char*>(sample.data());
  const std::size_t n = sample.size();
  auto euc = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
  for (std::size_t i = firstHighByte(sample.data(), n); i < n;) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 2;
    if (b == 0x8F) length = 3;
    else if (b != 0x8E && !euc(b)) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k == n) return true;
      const unsigned char t = s[i + k];
      const bool ok = b == 0x8E ? (t >= 0xA1 && t <= 0xDF) : euc(t);
      if (!ok) return false;
    }
    i += length;
  }
  return true;
}

FileEncoding detectEncoding(std::string_view sample) {
  // UTF-8 goes first because its bytes can also happen to pass the looser tests below.
  if (looksLikeUtf8(sample)) return FileEncoding::Utf8;
  const bool cp932 = isValidCp932(sample);
  const bool eucJp = isValidEucJp(sample);
  if (cp932 && !eucJp) return FileEncoding::Cp932;
  if (eucJp && !cp932) return FileEncoding::EucJp;
  // Half-width katakana read as EUC-JP kanji and the other way round: the
  // statistics of the detector tell them apart.
  const FileEncoding guess = askDetector(sample);
  // B1 B2, for example, is two katakana in CP932 and one character in EUC-JP. A guess of UTF-8 is
  // turned into Cp932 here, as that test has already failed; when neither encoding fits, the guess
  // is taken as it is.
  if (cp932 && eucJp) return guess == FileEncoding::EucJp ? FileEncoding::EucJp : FileEncoding::Cp932;
  return guess;
}

}  // namespace mzrw::text
