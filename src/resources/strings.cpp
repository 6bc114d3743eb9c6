/*
 * Registers the library's compiled-in Qt resources.
 */
#include "resources/strings.h"

#include <QtCore/QtGlobal>

// Stays at global scope because Q_INIT_RESOURCE does not work inside a namespace.
static void initMzrwResources() { Q_INIT_RESOURCE(mzrw); }

namespace mzrw::resources {

void initResources() { initMzrwResources(); }

}  // namespace mzrw::resources
