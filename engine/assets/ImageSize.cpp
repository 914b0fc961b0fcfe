/*
 * Finds a picture's size from the start of its file. The bytes are tried as PNG first, by
 * signature, and anything else is searched for an SVG root element, whose attributes are gathered
 * into a map and turned into numbers. Width and height win over the viewBox, which fills in
 * whichever is missing. The file's extension plays no part, and the size passed in is written only
 * on success.
 */
#include "engine/assets/ImageSize.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace engine {

namespace {

// The root element sits at the top of an SVG; this much is plenty to find it.
constexpr size_t kSvgHeadBytes = 256 * 1024;

bool IsSpace(char c) {
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// "120", "120px" or "120.5" -> the number; units other than px (and percentages) do not count.
bool ParseLength(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // Written as !(v > 0) so that NaN is refused along with zero and negatives.
    if (end == begin || !(v > 0)) {
        return false;
    }
    std::string unit(end);
    while (!unit.empty() && IsSpace(unit.back())) {
        unit.pop_back();
    }
    // "50%" leaves "%" here and fails, so the caller falls back on the viewBox as if the attribute
    // were absent.
    if (!unit.empty() && unit != "px") {
        return false;
    }
    out = v;
    return true;
}

// Takes four numbers split by spaces or commas and keeps the last two: "0,0 24 16" gives 24 x 16.
// Text after the fourth number is ignored.
bool ParseViewBox(const std::string& text, double& w, double& h) {
    std::vector<double> nums;
    const char* p = text.c_str();
    while (*p && nums.size() < 4) {
        while (*p && (IsSpace(*p) || *p == ',')) {
            ++p;
        }
        if (!*p) {
            break;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // strtod consumed nothing, so p would never advance and the loop would not end.
        if (end == p) {
            return false;
        }
        nums.push_back(v);
        p = end;
    }
    if (nums.size() != 4 || !(nums[2] > 0) || !(nums[3] > 0)) {
        return false;
    }
    w = nums[2];
    h = nums[3];
    return true;
}

// Attributes of the element whose name starts at text[pos] (just after '<').
std::map<std::string, std::string> ReadAttributes(std::string_view text, size_t pos) {
    std::map<std::string, std::string> attrs;
    size_t i = pos;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' && text[i] != '/') {
        ++i; // the element name
    }
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] == '>' || text[i] == '/') {
            break;
        }
        size_t nameStart = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/') {
            ++i;
        }
        std::string name(text.substr(nameStart, i - nameStart));
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] != '=') {
            // An attribute without a value is kept as empty text; i already stands on the next
            // name or the closing character, so nothing is skipped.
            attrs[name] = "";
            continue;
        }
        ++i;
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            break; // malformed: stop rather than guess
        }
        char quote = text[i++];
        size_t valueStart = i;
        while (i < text.size() && text[i] != quote) {
            ++i;
        }
        // The value is stored raw, without decoding entities, and a repeated name keeps the last
        // value. With no closing quote the value runs to the end of the text and the outer loop
        // then stops.
        attrs[name] = std::string(text.substr(valueStart, i - valueStart));
        ++i;
    }
    return attrs;
}

// The root <svg> element, skipping the prolog, comments and declarations before it.
size_t FindSvgElement(std::string_view text) {
    size_t at = text.find('<');
    while (at != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        size_t skipTo = std::string_view::npos;
        if (rest.starts_with("<!--")) {
            // Jumps past the whole comment, so an "<svg" written inside it is not taken for the
            // root.
            skipTo = text.find("-->", at + 4);
        } else if (rest.starts_with("<?")) {
            skipTo = text.find("?>", at + 2);
        } else if (rest.starts_with("<!")) {
            skipTo = text.find('>', at + 2);
        } else if (rest.starts_with("<svg") &&
                   (rest.size() == 4 || IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
            // One past '<', the position ReadAttributes expects.
            return at + 1;
        } else {
            // Any other element is stepped into, not over, so an <svg> nested in it is still
            // found.
            skipTo = at + 1;
        }
        if (skipTo == std::string_view::npos) {
            return std::string_view::npos;
        }
        at = text.find('<', skipTo);
    }
    return std::string_view::npos;
}

// PNG stores its integers with the highest byte first: 00 00 01 00 reads as 256. Widening each
// byte before the shift keeps the top one out of the sign bit of an int.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

} // namespace

bool ReadSvgSize(std::string_view svg, ImageSize& out) {
    size_t at = FindSvgElement(svg);
    if (at == std::string_view::npos) {
        return false;
    }
    auto attrs = ReadAttributes(svg, at);
    double w = 0, h = 0, vw = 0, vh = 0;
    bool hasW = attrs.count("width") && ParseLength(attrs["width"], w);
    bool hasH = attrs.count("height") && ParseLength(attrs["height"], h);
    bool hasBox = attrs.count("viewBox") && ParseViewBox(attrs["viewBox"], vw, vh);
    // Keeps the viewBox's proportions: height 50 with a 200 x 100 box gives width 50 * 200 / 100 =
    // 100. With neither side given, both come straight from the box. ParseViewBox accepts only
    // positive sides, so the divisions are sound.
    if (!hasW && hasBox) {
        w = hasH ? h * vw / vh : vw;
    }
    if (!hasH && hasBox) {
        h = hasW ? w * vh / vw : vh;
    }
    out.width = math::RoundToEven(w);
    out.height = math::RoundToEven(h);
    return true;
}

bool ReadImageSize(const std::filesystem::path& file, ImageSize& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.filename().string();
        return false;
    }
    std::string head(kSvgHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early; trimming to gcount keeps the zero
    // padding out of the checks below.
    head.resize(static_cast<size_t>(in.gcount()));

    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() >= 8 && std::equal(kPng, kPng + 8, bytes)) {
        // The 8-byte signature is followed by a 4-byte length, the type at 12, the width at 16 and
        // the height at 20, so 24 bytes are needed.
        if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) {
            error = "truncated PNG header";
            return false;
        }
        uint32_t w = BigEndian32(bytes + 16);
        uint32_t h = BigEndian32(bytes + 20);
        // The shift binds tighter than the comparison: each side may be at most 16777216, which
        // also fits the int fields.
        if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) {
            error = "PNG header gives an impossible size";
            return false;
        }
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
        return true;
    }
    if (ReadSvgSize(head, out)) {
        return true;
    }
    error = "not a PNG or SVG picture";
    return false;
}

} // namespace engine
