// The dispersion plot written to a file without a display: PNG or SVG by
// the file name's ending.
#pragma once

#include <string>
#include <string_view>

#include "document/dispersion.h"

namespace mzrw::view {

// Draws the plot (`title` UTF-8, keyword 1) and writes it to `nativePath`,
// replacing an old file only once the new one is complete. Starts Qt on its
// offscreen platform when no application object is there. False with the
// reason in `error`.
bool writeDispersionPlot(const std::string& nativePath,
                         const document::Dispersion& dispersion, std::string_view title,
                         std::string* error = nullptr);

class DispersionPicture;

// Writes a picture already drawn, PNG or SVG by the name's ending; a Qt
// application object must be there.
bool writePicture(const std::string& nativePath, const DispersionPicture& picture,
                  std::string* error = nullptr);

}  // namespace mzrw::view
