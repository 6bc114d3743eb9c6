// What counts as a word around keyword 1: the blank-and-punctuation rule, or
// the morphemes of a Japanese analyser.
#pragma once

namespace mzrw::text {

struct WordModel {
  bool morphemes = false;    // Options/WordModel=1
  bool baseForm = false;     // count a morpheme by its base form (lemma)
  bool skipSymbols = false;  // punctuation and symbols are no words
  bool operator==(const WordModel&) const = default;
};

}  // namespace mzrw::text
