/*
 * Changes the locale process-wide, so other threads' number formatting follows too.
 */
#include "platform/number_locale.h"

#include <clocale>

namespace mzrw::platform {

void useCNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace mzrw::platform
