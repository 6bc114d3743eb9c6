// The KWOC search: every processed line that matches is listed whole, with
// up to five lines before and after it, each with the prefix of a KWIC line.
#pragma once

#include <string>
#include <vector>

#include "search/kwic_run.h"

namespace mzrw::search {

struct KwocRunInput {
  SearchTargets targets;
  std::string keyword1;
  std::string keyword2;
  std::vector<std::string> keyword1List;
  std::vector<std::string> keyword2List;  // never reversed
  SearchOptions options;                  // loaded and normalised

  int before = 0;  // context lines before a match, 0 to 5
  int after = 0;   // context lines after a match, 0 to 5
  bool perFileSeparator = false;  // one separator per file (counts both 0)
  bool keywordOrder = false;      // keyword 2 must follow keyword 1

  EngineOptions engine;
};

// Takes the KWOC values of the options record (ContextMae, ContextAto,
// KWOrder, and SepMatched as the settings file holds it) into `input`.
void takeKwocOptions(KwocRunInput& input, const settings::Profile& profile);

RunReport RunKwocSearch(const KwocRunInput& input, const RunEnvironment& env,
                        SearchSink& sink, RunControl& control);

}  // namespace mzrw::search
