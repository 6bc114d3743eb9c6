#include "text/morpheme_analyser.h"

#include <dlfcn.h>
#include <mecab.h>
#include <sys/stat.h>

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::text {

struct MorphemeAnalyser::Api {
  decltype(&mecab_model_new2) modelNew = nullptr;
  decltype(&mecab_model_new_tagger) newTagger = nullptr;
  decltype(&mecab_sparse_tonode2) parse = nullptr;
  decltype(&mecab_destroy) destroy = nullptr;
  decltype(&mecab_strerror) strerror = nullptr;
};

namespace {

constexpr const char* kLibrary = "libmecab.so.2";

// "記号" in UTF-8: the part of speech of punctuation and symbols (the IPA
// dictionary; UniDic's "補助記号" ends in it as well).
constexpr std::string_view kSymbolPos = "\xE8\xA8\x98\xE5\x8F\xB7";

template <typename F>
bool bind(void* library, const char* name, F& entry) {
  entry = reinterpret_cast<F>(dlsym(library, name));
  return entry != nullptr;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The width of the CP932 character at `i`, as the converter cuts them.
std::size_t charWidth(std::string_view text, std::size_t i) {
  return isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
                 isTrailByte(static_cast<unsigned char>(text[i + 1]))
             ? 2
             : 1;
}

std::size_t utf8Width(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  return 2;
}

// The text in UTF-8, with the CP932 offset of every UTF-8 byte that begins a
// character (and of the end). Tokens come back in UTF-8 offsets; this table is
// the one place they are mapped to the bytes the rest of the program counts.
struct Utf8Text {
  std::string bytes;
  std::vector<std::uint32_t> cp932At;
};

void mapOneToOne(std::string_view cp932, Utf8Text& out) {
  out.cp932At.assign(out.bytes.size() + 1, 0);
  std::size_t c = 0;
  std::size_t u = 0;
  while (u < out.bytes.size()) {
    const std::size_t width = utf8Width(static_cast<unsigned char>(out.bytes[u]));
    for (std::size_t k = 0; k < width && u + k < out.bytes.size(); ++k)
      out.cp932At[u + k] = static_cast<std::uint32_t>(c);
    u += width;
    c += charWidth(cp932, c);
  }
  out.cp932At[out.bytes.size()] = static_cast<std::uint32_t>(cp932.size());
}

std::size_t countCharacters(std::string_view cp932) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < cp932.size(); i += charWidth(cp932, i)) ++n;
  return n;
}

std::size_t countCodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

Utf8Text toUtf8(std::string_view cp932) {
  Utf8Text out;
  out.bytes = cp932ToUtf8(cp932);
  // Each CP932 character becomes one code point (U+FFFD when it has none),
  // so a count that agrees lets the characters pair off in order.
  if (countCodePoints(out.bytes) == countCharacters(cp932)) {
    mapOneToOne(cp932, out);
    return out;
  }
  // Otherwise convert character by character.
  out.bytes.clear();
  out.cp932At.clear();
  for (std::size_t i = 0; i < cp932.size();) {
    const std::size_t width = charWidth(cp932, i);
    const std::string one = cp932ToUtf8(cp932.substr(i, width));
    for (std::size_t k = 0; k < one.size(); ++k)
      out.cp932At.push_back(static_cast<std::uint32_t>(i));
    out.bytes += one;
    i += width;
  }
  out.cp932At.push_back(static_cast<std::uint32_t>(cp932.size()));
  return out;
}

// Field `index` (from 0) of a comma-separated feature string.
std::string_view featureField(std::string_view feature, std::size_t index) {
  for (std::size_t k = 0; k < index; ++k) {
    const std::size_t comma = feature.find(',');
    if (comma == std::string_view::npos) return {};
    feature.remove_prefix(comma + 1);
  }
  return feature.substr(0, feature.find(','));
}

bool onlyBlanks(std::string_view cp932) {
  for (std::size_t i = 0; i < cp932.size(); i += charWidth(cp932, i)) {
    const auto c = static_cast<unsigned char>(cp932[i]);
    const bool blank = isWhiteSpace(c) ||
                       (c == 0x81 && i + 1 < cp932.size() && cp932[i + 1] == '\x40');
    if (!blank) return false;
  }
  return true;
}

// A tagger is not safe to share; each thread keeps its own on the model.
class ThreadTagger {
 public:
  ThreadTagger() = default;
  ThreadTagger(const ThreadTagger&) = delete;
  ThreadTagger& operator=(const ThreadTagger&) = delete;
  ~ThreadTagger() {
    if (tagger_ != nullptr) api_->destroy(tagger_);
  }
  mecab_t* get(const MorphemeAnalyser::Api* api, void* model) {
    if (tagger_ == nullptr) {
      api_ = api;
      tagger_ = api->newTagger(static_cast<mecab_model_t*>(model));
    }
    return tagger_;
  }

 private:
  const MorphemeAnalyser::Api* api_ = nullptr;
  mecab_t* tagger_ = nullptr;
};

}  // namespace

const MorphemeAnalyser& MorphemeAnalyser::instance() {
  static const MorphemeAnalyser analyser;
  return analyser;
}

MorphemeAnalyser::MorphemeAnalyser() {
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error_ = std::string("the morphological analyser cannot be loaded (") + kLibrary +
             "; install the Debian package libmecab2); words follow the plain rule";
    return;
  }
  // The library stays loaded for the life of the process: taggers of other
  // threads may still be destroyed at their exit.
  static Api api;
  if (!bind(library, "mecab_model_new2", api.modelNew) ||
      !bind(library, "mecab_model_new_tagger", api.newTagger) ||
      !bind(library, "mecab_sparse_tonode2", api.parse) ||
      !bind(library, "mecab_destroy", api.destroy) ||
      !bind(library, "mecab_strerror", api.strerror)) {
    error_ = std::string("the morphological analyser ") + kLibrary +
             " lacks an entry point; reinstall the Debian package libmecab2";
    return;
  }
  status_ = AnalyserStatus::DictionaryMissing;
  const std::string folder = kMorphemeDictionary;
  if (!isFolder(folder)) {
    error_ = "the dictionary " + folder +
             " is missing; install the Debian package mecab-ipadic-utf8";
    return;
  }
  // No resource file: the dictionary is named, so the system's choice of a
  // default dictionary does not change the tokens.
  const std::string arguments = "-r /dev/null -d " + folder;
  model_ = api.modelNew(arguments.c_str());
  if (model_ == nullptr) {
    const char* why = api.strerror(nullptr);
    error_ = "the dictionary " + folder + " cannot be read (" +
             (why != nullptr ? why : "unknown error") +
             "); reinstall the Debian package mecab-ipadic-utf8";
    return;
  }
  api_ = &api;
  status_ = AnalyserStatus::Ready;
}

std::vector<Morpheme> MorphemeAnalyser::analyse(std::string_view cp932) const {
  std::vector<Morpheme> tokens;
  if (!ready() || cp932.empty()) return tokens;
  thread_local ThreadTagger tagger;
  mecab_t* mecab = tagger.get(api_, model_);
  if (mecab == nullptr) return tokens;

  const Utf8Text text = toUtf8(cp932);
  const mecab_node_t* node = api_->parse(mecab, text.bytes.data(), text.bytes.size());
  for (; node != nullptr; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
    if (node->length == 0) continue;
    const auto from = static_cast<std::size_t>(node->surface - text.bytes.data());
    const std::size_t to = from + node->length;
    assert(to <= text.bytes.size());
    Morpheme token;
    token.begin = text.cp932At[from];
    token.end = text.cp932At[to];
    if (token.end <= token.begin) continue;
    const std::string_view surface = cp932.substr(token.begin, token.end - token.begin);
    if (onlyBlanks(surface)) continue;
    const std::string_view feature = node->feature != nullptr ? node->feature : "";
    token.symbol = featureField(feature, 0).ends_with(kSymbolPos);
    const std::string_view base = featureField(feature, 6);
    std::optional<std::string> converted;
    if (!base.empty() && base != "*") converted = utf8ToCp932(base);
    token.baseForm = converted ? std::move(*converted) : std::string(surface);
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace mzrw::text
