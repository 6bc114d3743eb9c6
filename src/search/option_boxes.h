// The check boxes of the KWIC options dialog stand for keys of section
// Options, and several of them stand for one choice together: a keyword's
// recognition position and its delimiters, the way file names are shown, the
// side of the keyword offset, hit counting and the line-end handling. These
// rules keep each group consistent, on SearchOptions, so that they can be
// tested without a dialog.
#pragma once

#include <string_view>

#include "search/search_options.h"

namespace mzrw::search {

// What the dialog corrects when it opens on stored values: delimiters
// without a position, more than one way of showing file names (the first of
// TagFName, TagAsIs, NoSeparator, Separator wins) or none, both offset sides
// or neither.
void settleOptionBoxesOnOpening(SearchOptions& options);

// Applies the rule of the box `key` (a key of section Options) after a click
// has toggled it; the member of `key` already holds its new value. Boxes
// without a rule change nothing.
void applyOptionBoxClick(SearchOptions& options, std::string_view key);

// The int member of a check-box key of section Options, or nullptr.
int SearchOptions::*optionBoxMember(std::string_view key);

// What the dialog reads when it opens: every key of section Options into
// the program-wide `options`, except CountMatched (which shows the value the
// opening command loaded) and Exclude and MaxLine16, which only the dialog's
// `fields` take. `fields` then holds the program-wide values and these two.
void loadOptionDialogKeys(const settings::Profile& profile,
                          SearchOptions& options, SearchOptions& fields);

// What OK stores: every field but Exclude and MaxLine16 into the
// program-wide `options`, then the keys of section Options in the dialog's
// order (NotSearch and WordList are not written). The caller flushes.
void saveOptionDialogKeys(settings::Profile& profile, SearchOptions& options,
                          const SearchOptions& fields);

}  // namespace mzrw::search
