#pragma once
// The pixel size of a picture file without decoding it: PNG from its header, SVG from the root
// element's width/height (or its viewBox).

#include <filesystem>
#include <string>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// False, with the reason, for an unreadable file or one that is neither PNG nor SVG.
bool ReadImageSize(const std::filesystem::path& file, ImageSize& out, std::string& error);

// The size given by an SVG document's root element (0 x 0 when it gives none). False when the
// text has no <svg> element.
bool ReadSvgSize(std::string_view svg, ImageSize& out);

} // namespace engine
