// How menu texts carry their access keys, for every menu the program builds.
#pragma once

#include <QString>

namespace mzrw::resources {

// An ASCII access key that the text holds is marked where it stands
// ("&KWIC"), any other is added in brackets after the text, as Japanese
// menus do.
QString withAccessKey(const QString& text, char key);

}  // namespace mzrw::resources
