// CR LF to LF in place, as a text-mode stream delivers it: the cost of a
// Shift-JIS corpus, which mostly ends its lines so, is one vector pass over
// each block that holds a CR and a plain search over each that holds none.
#pragma once

#include <cstddef>

namespace mzrw::platform {

// Drops every CR of data[0, size) that a LF follows; a lone CR stays, and
// so does a CR in the last place (the caller knows whether a LF follows
// it). Returns the new size.
std::size_t squeezeCrLf(char* data, std::size_t size);

}  // namespace mzrw::platform
