// The Japanese morphological analyser (MeCab with the IPA dictionary), loaded
// at run time so that the program starts and keeps the plain word rule when
// the library or the dictionary is missing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::text {

// One token of a CP932 text: [begin, end) are byte offsets into that text,
// on character boundaries.
struct Morpheme {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string baseForm;  // CP932; the surface when the dictionary has none
  bool symbol = false;   // part of speech 記号 (punctuation and symbols)
};

enum class AnalyserStatus { Ready, LibraryMissing, DictionaryMissing };

class MorphemeAnalyser {
 public:
  // The one analyser of the process, loaded on first use. Thread-safe: each
  // thread that analyses gets a tagger of its own on the shared model.
  static const MorphemeAnalyser& instance();

  AnalyserStatus status() const { return status_; }
  bool ready() const { return status_ == AnalyserStatus::Ready; }
  // Why the analyser cannot be used, naming the Debian package; empty when
  // ready.
  const std::string& error() const { return error_; }

  // The tokens of `cp932` in text order; blanks are no tokens. Bytes that do
  // not convert are analysed as U+FFFD and keep their own offsets. Empty
  // when the analyser is not ready.
  std::vector<Morpheme> analyse(std::string_view cp932) const;

  struct Api;  // the library's entry points

 private:
  MorphemeAnalyser();

  AnalyserStatus status_ = AnalyserStatus::LibraryMissing;
  std::string error_;
  const Api* api_ = nullptr;
  void* model_ = nullptr;
};

// Where the dictionary is looked for: the Debian package's folder.
inline constexpr const char* kMorphemeDictionary = "/var/lib/mecab/dic/ipadic-utf8";

}  // namespace mzrw::text
