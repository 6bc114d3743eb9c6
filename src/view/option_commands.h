// Commands 32769 (the KWIC options dialog), 32773 (the KWOC options
// dialog) and 32789 (the word-group editor) of the result view. None is
// refused while a search runs: the run works on its own copy of the options
// and keyword lists.
#pragma once

namespace mzrw::view {

// Adds the commands to every result view; the app calls it once at
// start-up.
void registerOptionCommands();

}  // namespace mzrw::view
