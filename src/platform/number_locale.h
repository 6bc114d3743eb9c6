// The numbers the program writes (shares, statistics, rows) come from
// printf, which follows LC_NUMERIC. Qt sets every category from the user's
// locale when its application object starts, so under a locale such as
// de_DE "66.667" would come out as "66,667": another format than mzrw-cli's
// and than the one the reports are read back in.
#pragma once

namespace mzrw::platform {

// Puts LC_NUMERIC back to the C locale; the other categories stay the user's.
void useCNumberFormat();

}  // namespace mzrw::platform
