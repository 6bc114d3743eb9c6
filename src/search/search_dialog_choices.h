// What the KWIC search dialog, the KWOC search dialog, its options dialog
// and the positional KWIC dialog read when they open and write on OK. Every
// box value comes back as 0 or 1: a hand-written value other than 1 opens
// unchecked, as the searches read it.
#pragma once

#include <string>
#include <string_view>

#include "search/search_options.h"
#include "search/search_request.h"

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

struct KwicDialogChoice {
  WordGroupChoice words;
  int Mae = 0;       // keyword 2 before keyword 1
  int Bummatsu = 0;  // keyword 2 up to the sentence end
  int AndSearch = 1;
  int NotSearch = 0;
};
// Setting/Word1 .. Group2 settled, Options/AndSearch and NotSearch of the
// file (AND alone when both are on or both off), and Mae and Bummatsu of the
// in-memory `options`.
KwicDialogChoice loadKwicDialogChoice(const settings::Profile& profile,
                                      const SearchOptions& options);
// What a search confirmed with `choice` runs with: Mae, Bummatsu,
// AndSearch and NotSearch of the in-memory `options`. Both front ends take
// a choice through this, mzrw-cli the one the dialog opens with.
void takeKwicDialogChoice(SearchOptions& options, const KwicDialogChoice& choice);
// OK: takeKwicDialogChoice, then Setting/Word1 .. Group2,
// Options/AndSearch, NotSearch. The caller flushes.
void saveKwicDialogChoice(settings::Profile& profile, SearchOptions& options,
                          const KwicDialogChoice& choice);

struct KwocDialogChoice {
  WordGroupChoice words;
  int KWOrder = 0;
  int AndSearch = 1;
  int NotSearch = 0;
  int OrSearch = 0;
};
// Setting/Word1, Group1, Word2, Group2 with each pair settled, then
// KWOCOptions/KWOrder and AND, NOT and OR (AND alone when the file has all
// three on or all off; AND and NOT both on stay so).
KwocDialogChoice loadKwocDialogChoice(const settings::Profile& profile);
// KWOrder, AND, NOT and OR of the in-memory `options.kwoc`.
void takeKwocDialogChoice(SearchOptions& options, const KwocDialogChoice& choice);
// Setting/Word1, Group1, Word2, Group2, then KWOCOptions/KWOrder,
// AndSearch, NotSearch, OrSearch. The caller flushes.
void saveKwocDialogChoice(settings::Profile& profile, const KwocDialogChoice& choice);

// The counts of context lines before and after a KWOC line, as typed, and
// the separator per file.
struct KwocContextChoice {
  std::string ContextMae = "0";
  std::string ContextAto = "0";
  int SepMatched = 0;
};
// An empty count text opens as "0".
KwocContextChoice loadKwocContextChoice(const settings::Profile& profile);
// The texts as typed (a blank before the digit stays), SepMatched as a
// number. The caller flushes.
void saveKwocContextChoice(settings::Profile& profile, const KwocContextChoice& choice);
// A count is its leading decimal number (after blanks and a sign; 0 when
// there is none) and must lie from 0 to 5.
bool isValidContextCount(std::string_view text);
// A separator per file goes with the matching lines alone: true when the
// box is checked while a count is not 0.
bool separatorNeedsNoContext(const KwocContextChoice& choice);
inline constexpr std::string_view kContextCountMessage = "すみません。０行から５行までなんです";
inline constexpr std::string_view kSeparatorContextQuestion =
    "すみません。マッチした行のみ出力するときだけ有効なんです\n"
    "前後の行を出力しないようにしますか？";

struct PositionalDialogChoice {
  WordGroupChoice words;
  PositionedKwicOptions positions;
  int AndSearch = 1;
  int NotSearch = 0;
};
// Setting/Word1 .. Group2 settled, section PositionedKwic, and the AND/NOT
// choice of the in-memory `options` (AND alone when both are equal).
PositionalDialogChoice loadPositionalDialogChoice(const settings::Profile& profile,
                                                  const SearchOptions& options);
// AndSearch and NotSearch of the in-memory `options`.
void takePositionalDialogChoice(SearchOptions& options, const PositionalDialogChoice& choice);
// PositionedKwic/pos1..pos5, prev1..prev5, kw1pos, then Setting/Word1 ..
// Group2, then Options/AndSearch, NotSearch. The caller flushes.
void savePositionalDialogChoice(settings::Profile& profile,
                                const PositionalDialogChoice& choice);

}  // namespace mzrw::search
