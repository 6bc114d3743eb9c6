/*
 * Moves the choices of the search dialogs between the profile, the run's options and the dialogs'
 * own structs. The load functions reduce check boxes to 0 or 1 and settle contradictory pairs, so
 * a dialog opens in a consistent state. The take functions copy a choice into the options of the
 * running program, and the save functions write it to the profile. Only the KWIC save does both;
 * for the KWOC and positional dialogs the caller has to take and save separately.
 */
#include "search/search_dialog_choices.h"

#include "settings/profile.h"

namespace mzrw::search {

namespace {

// The searches take only 1 for on, and so do the boxes.
int box(int value) { return value == 1 ? 1 : 0; }

// The boxes are normalized before settleWordGroupChoice so that it sees nothing but 0 and 1. The
// pointer list lets the loop change the fields in place.
WordGroupChoice loadSettledWords(const settings::Profile& profile) {
  WordGroupChoice words = loadWordGroupChoice(profile);
  for (int* value : {&words.Word1, &words.Group1, &words.Word2, &words.Group2})
    *value = box(*value);
  settleWordGroupChoice(words);
  return words;
}

// One of AND and NOT, AND when the two agree.
void settleAndNot(int& andSearch, int& notSearch) {
  // Expects boxed values: when they differ, exactly one is 1 and the pair is already settled. Both
  // 0 and both 1 end as AND.
  if (andSearch != notSearch) return;
  andSearch = 1;
  notSearch = 0;
}

}  // namespace

// Mae and Bummatsu come from the options in use, but AND and NOT from the profile, where absent
// entries default to AND.
KwicDialogChoice loadKwicDialogChoice(const settings::Profile& profile,
                                      const SearchOptions& options) {
  KwicDialogChoice choice;
  choice.words = loadSettledWords(profile);
  choice.Mae = box(options.Mae);
  choice.Bummatsu = box(options.Bummatsu);
  choice.AndSearch = box(profile.GetProfileInt(kOptionsSection, "AndSearch", 1));
  choice.NotSearch = box(profile.GetProfileInt(kOptionsSection, "NotSearch", 0));
  settleAndNot(choice.AndSearch, choice.NotSearch);
  return choice;
}

// The word and group choice has no place in the options, so it is not copied here.
void takeKwicDialogChoice(SearchOptions& options, const KwicDialogChoice& choice) {
  options.Mae = choice.Mae;
  options.Bummatsu = choice.Bummatsu;
  options.AndSearch = choice.AndSearch;
  options.NotSearch = choice.NotSearch;
}

// Mae and Bummatsu are updated in options but not written to the profile here.
void saveKwicDialogChoice(settings::Profile& profile, SearchOptions& options,
                          const KwicDialogChoice& choice) {
  takeKwicDialogChoice(options, choice);
  saveWordGroupChoice(profile, choice.words);
  profile.WriteProfileInt(kOptionsSection, "AndSearch", choice.AndSearch);
  profile.WriteProfileInt(kOptionsSection, "NotSearch", choice.NotSearch);
}

KwocDialogChoice loadKwocDialogChoice(const settings::Profile& profile) {
  KwocDialogChoice choice;
  choice.words = loadSettledWords(profile);
  choice.KWOrder = box(profile.GetProfileInt(kKwocOptionsSection, "KWOrder", 0));
  KwocOptions kwoc;
  // Works on a scratch KwocOptions, so loading the dialog leaves the options in use untouched.
  // AND, NOT and OR are taken over just as the preset leaves them.
  presetKwocChoice(profile, kwoc);
  choice.AndSearch = kwoc.AndSearch;
  choice.NotSearch = kwoc.NotSearch;
  choice.OrSearch = kwoc.OrSearch;
  return choice;
}

void takeKwocDialogChoice(SearchOptions& options, const KwocDialogChoice& choice) {
  options.kwoc.KWOrder = choice.KWOrder;
  options.kwoc.AndSearch = choice.AndSearch;
  options.kwoc.NotSearch = choice.NotSearch;
  options.kwoc.OrSearch = choice.OrSearch;
}

void saveKwocDialogChoice(settings::Profile& profile, const KwocDialogChoice& choice) {
  saveWordGroupChoice(profile, choice.words);
  profile.WriteProfileInt(kKwocOptionsSection, "KWOrder", choice.KWOrder);
  profile.WriteProfileInt(kKwocOptionsSection, "AndSearch", choice.AndSearch);
  profile.WriteProfileInt(kKwocOptionsSection, "NotSearch", choice.NotSearch);
  profile.WriteProfileInt(kKwocOptionsSection, "OrSearch", choice.OrSearch);
}

KwocContextChoice loadKwocContextChoice(const settings::Profile& profile) {
  KwocContextChoice choice;
  choice.ContextMae = profile.GetProfileString(kKwocOptionsSection, "ContextMae", "0");
  choice.ContextAto = profile.GetProfileString(kKwocOptionsSection, "ContextAto", "0");
  // The default covers an absent entry; this covers one that is present but blank.
  if (choice.ContextMae.empty()) choice.ContextMae = "0";
  if (choice.ContextAto.empty()) choice.ContextAto = "0";
  choice.SepMatched = box(profile.GetProfileInt(kKwocOptionsSection, "SepMatched", 0));
  return choice;
}

void saveKwocContextChoice(settings::Profile& profile, const KwocContextChoice& choice) {
  profile.WriteProfileString(kKwocOptionsSection, "ContextMae", choice.ContextMae);
  profile.WriteProfileString(kKwocOptionsSection, "ContextAto", choice.ContextAto);
  profile.WriteProfileInt(kKwocOptionsSection, "SepMatched", choice.SepMatched);
}

// Judges the leading number alone: "5 lines" passes as 5, text without a number passes as 0, and 6
// or -1 fails.
bool isValidContextCount(std::string_view text) {
  const int count = settings::leadingDecimal(text);
  return count >= 0 && count <= 5;
}

// True when separating matches is on while context is asked for on either side: SepMatched 1 with
// counts "0" and "2" gives true, with "0" and "0" false.
bool separatorNeedsNoContext(const KwocContextChoice& choice) {
  return choice.SepMatched == 1 && (settings::leadingDecimal(choice.ContextMae) != 0 ||
                                    settings::leadingDecimal(choice.ContextAto) != 0);
}

PositionalDialogChoice loadPositionalDialogChoice(const settings::Profile& profile,
                                                  const SearchOptions& options) {
  PositionalDialogChoice choice;
  choice.words = loadSettledWords(profile);
  choice.positions = loadPositionedKwic(profile);
  // A reference, so the boxing below changes the choice that is returned.
  PositionedKwicOptions& p = choice.positions;
  for (int* value : {&p.pos1, &p.pos2, &p.pos3, &p.pos4, &p.pos5, &p.prev1, &p.prev2,
                     &p.prev3, &p.prev4, &p.prev5, &p.kw1pos})
    *value = box(*value);
  // Taken from the options, whereas loadKwicDialogChoice reads the same pair from the profile.
  choice.AndSearch = box(options.AndSearch);
  choice.NotSearch = box(options.NotSearch);
  settleAndNot(choice.AndSearch, choice.NotSearch);
  return choice;
}

// Positions and words reach later code through the profile, not the options, so
// savePositionalDialogChoice is what keeps them.
void takePositionalDialogChoice(SearchOptions& options, const PositionalDialogChoice& choice) {
  options.AndSearch = choice.AndSearch;
  options.NotSearch = choice.NotSearch;
}

void savePositionalDialogChoice(settings::Profile& profile,
                                const PositionalDialogChoice& choice) {
  savePositionedKwic(profile, choice.positions);
  saveWordGroupChoice(profile, choice.words);
  // The same two entries that the KWIC dialog uses, so a choice saved here also presets that
  // dialog.
  profile.WriteProfileInt(kOptionsSection, "AndSearch", choice.AndSearch);
  profile.WriteProfileInt(kOptionsSection, "NotSearch", choice.NotSearch);
}

}  // namespace mzrw::search
