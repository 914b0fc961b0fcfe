// The authored SVG art: every picture under content/art must load through SDL2_image's SVG loader
// (nanosvg), draw something, and use only what that loader renders. Every form of the evolution grid,
// every skill and every arena named by the combat settings must have its pictures.
//
// With ORB_ART_CONTACT_SHEET=/path/sheet.png the test also renders every picture onto one contact
// sheet (by folder, on a checker; floors tiled 2x2; then each arena at phone size: floor, walls, forms,
// obstacles, orbs and pickups), which is how the art is looked at while it is drawn.
// ORB_ART_CONTACT_ONLY=text keeps only the pictures whose path contains the text (for example "forms");
// ORB_ART_CONTACT_SIZE sets the cell.

#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// SDL surfaces are released with SDL_FreeSurface, not delete, so this deleter lets a unique_ptr
// own one and free it on each early return and failed assertion in the tests below.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

fs::path ContentDir() {
    return engine::Engine::FindContentDir({});
}
fs::path ArtDir() {
    return ContentDir() / "art";
}

// A file that cannot be opened gives an empty string, not an error. CheckPicture then reports it
// as having no <svg> element, and ReadConfig yields a discarded JSON value.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Rasterises SVG text at the given size (0: the picture's own size) as RGBA32, or null.
Surface Rasterise(const std::string& svg, int width = 0, int height = 0) {
    // The stream reads the string's own bytes without copying them, so svg has to stay alive until
    // the stream is closed below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        return nullptr;
    }
    // Only the width decides between the two loaders: with width 0 the height is ignored and the
    // picture keeps its own size.
    SDL_Surface* raw = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    // The SVG loaders leave the stream open, so it is closed here, before the null check, to cover
    // success and failure alike.
    SDL_RWclose(rw);
    if (!raw) {
        return nullptr;
    }
    // Takes ownership of the loader's surface so that it is freed once the converted copy exists.
    // The fixed RGBA32 format is what lets OpaquePixels find alpha at a known byte.
    Surface loaded(raw);
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Expects an RGBA32 surface, as Rasterise returns: four bytes a pixel with alpha last in memory.
int OpaquePixels(const SDL_Surface& s) {
    int count = 0;
    for (int y = 0; y < s.h; ++y) {
        // Rows are stepped by pitch, not by width times four, because SDL may pad the end of a
        // row.
        const auto* row = static_cast<const uint8_t*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            // Nearly invisible pixels do not count as drawn: alpha 16 is left out, 17 is counted.
            count += row[x * 4 + 3] > 16 ? 1 : 0;
        }
    }
    return count;
}

// What nanosvg skips without a word: a picture using any of these would look different in the game.
const char* const kUnrendered[] = {"<text", "<filter", "<mask",    "<clipPath", "<image",        "<style",
                                   "<use",  "<marker", "<pattern", "<symbol",   "<foreignObject"};

// Empty when the picture is fine, else why it is not.
std::string CheckPicture(const std::string& svg) {
    // Tested before loading, so empty or unreadable text gets this plain reason instead of a
    // loader error.
    if (svg.find("<svg") == std::string::npos) {
        return "no <svg> element";
    }
    for (const char* tag : kUnrendered) {
        if (svg.find(tag) != std::string::npos) {
            return std::string("uses ") + tag + ">, which the SVG loader does not draw";
        }
    }
    // The size is fixed, so the check does not depend on the size the picture declares for itself.
    Surface s = Rasterise(svg, 128, 128);
    if (!s) {
        return std::string("does not load: ") + IMG_GetError();
    }
    if (OpaquePixels(*s) == 0) {
        return "renders fully transparent";
    }
    return {};
}

// A missing art folder gives an empty list, since the recursive iterator would throw on it; the
// tests that need pictures assert that the list is not empty.
std::vector<fs::path> AllPictures() {
    std::vector<fs::path> out;
    if (!fs::is_directory(ArtDir())) {
        return out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(ArtDir())) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            out.push_back(entry.path());
        }
    }
    // Directory iteration has no set order. Sorting makes failures and the contact sheet come out
    // the same on each run, and keeps the pictures of a folder without subfolders side by side,
    // which the sheet's row breaks rely on.
    std::sort(out.begin(), out.end());
    return out;
}

// Parsing runs with exceptions off: a missing or malformed file gives a discarded value, for which
// contains() is false, so the calling test fails on its assertion instead of throwing.
nlohmann::json ReadConfig(const std::string& name) {
    return nlohmann::json::parse(ReadFile(ContentDir() / "configs" / (name + ".json")), nullptr, false);
}

// Tests CheckPicture itself on small inline pictures, so that a pass in the tests over the real
// art means something. The <text> case also holds a rect that does draw, which shows that the tag
// search catches it and not the transparency check.
TEST(ArtCheck, FlagsPicturesTheLoaderWouldGetWrong) {
    struct Case {
        const char* svg;
        const char* why;
    };
    const Case cases[] = {
        {"", "no <svg>"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'></svg>", "transparent"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
         "fill='red' opacity='0'/></svg>",
         "transparent"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><text>A</text><rect width='8' "
         "height='8'/></svg>",
         "<text>"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
         "mask='url(#m)'/><mask id='m'/></svg>",
         "<mask>"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(CheckPicture(c.svg).find(c.why), std::string::npos)
            << c.svg << " -> " << CheckPicture(c.svg);
    }
    // The counterpart to the bad cases: a plain visible circle must pass, or a checker that
    // refused everything would look right.
    EXPECT_EQ(CheckPicture("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><circle cx='4' "
                           "cy='4' r='3' fill='#0f0'/></svg>"),
              "");
}

TEST(Art, EveryPictureLoadsAndDrawsSomething) {
    const auto pictures = AllPictures();
    ASSERT_FALSE(pictures.empty()) << "no pictures under " << ArtDir();
    for (const fs::path& file : pictures) {
        const std::string why = CheckPicture(ReadFile(file));
        // EXPECT rather than ASSERT, so one run lists every bad picture and not just the first.
        EXPECT_EQ(why, "") << fs::relative(file, ContentDir()).string() << ": " << why;
    }
}

TEST(Art, EveryFormOfTheGridHasItsCreature) {
    const nlohmann::json evo = ReadConfig("EvolutionConfig");
    ASSERT_TRUE(evo.contains("AllForms"));
    // Counted because an empty AllForms list would otherwise pass without checking a single file.
    int forms = 0;
    for (const auto& form : evo["AllForms"]) {
        const std::string uid = form["Unit"]["UID"].get<std::string>();
        EXPECT_TRUE(fs::is_regular_file(ArtDir() / "forms" / (uid + ".svg")))
            << "art/forms/" << uid << ".svg";
        ++forms;
    }
    EXPECT_GT(forms, 0);
}

TEST(Art, EveryOfferHasItsPicture) {
    const nlohmann::json sales = ReadConfig("AllSales");
    ASSERT_TRUE(sales.contains("AllSales"));
    for (const auto& offer : sales["AllSales"]) {
        const std::string uid = offer["UID"].get<std::string>();
        // The file name is the offer's UID behind a T_SALE_ prefix, so renaming an offer in the
        // config means renaming its picture too.
        EXPECT_TRUE(fs::is_regular_file(ArtDir() / "SalesIcons" / ("T_SALE_" + uid + ".svg")))
            << "art/SalesIcons/T_SALE_" << uid << ".svg";
    }
}

TEST(Art, EverySkillAndArenaHasItsPictures) {
    const nlohmann::json skills = ReadConfig("AllSkills");
    ASSERT_TRUE(skills.contains("Skills"));
    for (const auto& skill : skills["Skills"]) {
        const std::string uid = skill["UID"].get<std::string>();
        EXPECT_TRUE(fs::is_regular_file(ArtDir() / "skills" / (uid + ".svg")))
            << "art/skills/" << uid << ".svg";
    }
    // Arenas are gathered from whichever configs hold a SceneNames array, so a new mode's config
    // is covered without a change here. The set checks an arena shared by several modes once.
    std::set<std::string> arenas;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "configs")) {
        // A file that is not valid JSON becomes a discarded value, fails is_object() and is passed
        // over.
        const nlohmann::json j = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        if (j.is_object() && j.contains("SceneNames") && j["SceneNames"].is_array()) {
            for (const auto& name : j["SceneNames"]) {
                arenas.insert(name.get<std::string>());
            }
        }
    }
    EXPECT_GE(arenas.size(), 3u);
    for (const std::string& arena : arenas) {
        const fs::path dir = ArtDir() / "arenas" / arena;
        EXPECT_TRUE(fs::is_regular_file(dir / "floor.svg")) << "art/arenas/" << arena << "/floor.svg";
        int obstacles = 0;
        // directory_iterator throws on a missing folder; with this guard the count stays 0 and the
        // arena is reported by name below.
        if (fs::is_directory(dir)) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                obstacles += entry.path().filename() != "floor.svg" ? 1 : 0;
            }
        }
        EXPECT_GE(obstacles, 3) << "obstacles of " << arena;
    }
}

// ------------------------------------------------------------------------------------- contact sheet

constexpr int kColumns = 10;
// Height in pixels of one arena's strip. The offsets used in the drawing loop fit it: wall 0 to
// 48, forms 56 to 120, obstacles 132 to 220, wall 232 to 280. Changing it or a picture size means
// checking these again.
constexpr int kArenaBand = 280;

// A two-tone background makes transparent areas and both light and dark edges visible. The shade
// follows the parity of the square's column plus row: x 16, y 0 gives 1, light; x 16, y 16 gives
// 2, dark.
void Checker(SDL_Surface* sheet, const SDL_Rect& cell) {
    for (int y = 0; y < cell.h; y += 16) {
        for (int x = 0; x < cell.w; x += 16) {
            const bool dark = ((x + y) / 16) % 2 == 0;
            SDL_Rect r{cell.x + x, cell.y + y, 16, 16};
            SDL_FillRect(sheet, &r,
                         dark ? SDL_MapRGB(sheet->format, 96, 96, 104)
                              : SDL_MapRGB(sheet->format, 128, 128, 136));
        }
    }
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Blending has to be on for the picture's alpha to let the checker or floor beneath show
    // through.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect to{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

// Fits a picture of any aspect into a box of the given size.
Surface RasteriseFit(const std::string& svg, int box) {
    // A first pass at the picture's own size only to learn its proportions; the final image is
    // rasterised again from the vector text, so it stays sharp.
    Surface natural = Rasterise(svg);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        return nullptr;
    }
    // The longer side is made to fill the box: 256x128 in a box of 128 gives a scale of 0.5 and a
    // 128x64 picture. The floor of 1 below matters for very thin pictures, since a width of 0
    // would make Rasterise fall back to the natural size.
    const double scale = static_cast<double>(box) / std::max(natural->w, natural->h);
    return Rasterise(svg, std::max(1, static_cast<int>(natural->w * scale)),
                     std::max(1, static_cast<int>(natural->h * scale)));
}

TEST(Art, ContactSheetWhenAsked) {
    const char* out = std::getenv("ORB_ART_CONTACT_SHEET");
    if (!out || !*out) {
        GTEST_SKIP() << "set ORB_ART_CONTACT_SHEET=/path/sheet.png to render the contact sheet";
    }
    // Rows of cells: each folder starts a new row.
    struct Cell {
        fs::path file;
        // Positions in the grid, not pixels; they are multiplied by kCell when drawn.
        int col, row;
    };
    std::vector<Cell> cells;
    std::vector<fs::path> floors;
    std::vector<fs::path> forms;
    int col = 0, row = 0;
    fs::path folder;
    // Floors and forms are collected in a pass of their own, before the path filter applies, so
    // the arena bands are drawn in full even when the grid is limited to a few pictures.
    for (const fs::path& file : AllPictures()) {
        if (file.filename() == "floor.svg") {
            floors.push_back(file);
        }
        if (file.parent_path().filename() == "forms") {
            forms.push_back(file);
        }
    }
    // ORB_ART_CONTACT_ONLY=forms limits the sheet to pictures whose path contains that text.
    const char* only = std::getenv("ORB_ART_CONTACT_ONLY");
    // ORB_ART_CONTACT_SIZE=256 draws larger cells for a close look (default 128).
    const char* size = std::getenv("ORB_ART_CONTACT_SIZE");
    // Text that is not a number reads as 0 and is raised to 64; 1000 is cut to 512.
    const int kPicture = std::clamp(size && *size ? std::atoi(size) : 128, 64, 512);
    const int kCell = kPicture + 16;
    for (const fs::path& file : AllPictures()) {
        if (only && *only && file.string().find(only) == std::string::npos) {
            continue;
        }
        // The column test avoids a blank row: when a folder's last picture fills the tenth column,
        // the wrap below has already moved to a new row.
        if (file.parent_path() != folder && col != 0) {
            col = 0;
            ++row;
        }
        folder = file.parent_path();
        cells.push_back({file, col, row});
        if (++col == kColumns) {
            col = 0;
            ++row;
        }
    }
    // Also protects the calls to cells.back() below, which need at least one cell.
    ASSERT_FALSE(cells.empty());
    // With the default cell of 144, a last row of index 4 and three floors, this is 5 * 144 + 3 *
    // 280 = 1560 pixels.
    const int height = (cells.back().row + 1) * kCell + static_cast<int>(floors.size()) * kArenaBand;
    const int usedColumns = std::min(static_cast<int>(cells.size()), kColumns);
    // The row of forms, at 72 pixels each, can be wider than the grid, so the sheet takes the
    // larger of the two.
    const int sheetWidth = std::max(usedColumns * kCell, static_cast<int>(forms.size()) * 72 + 8);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(sheet);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 40, 48));
    const int pad = (kCell - kPicture) / 2;
    for (const Cell& c : cells) {
        SDL_Rect box{c.col * kCell + 2, c.row * kCell + 2, kCell - 4, kCell - 4};
        Checker(sheet.get(), box);
        const std::string svg = ReadFile(c.file);
        if (c.file.filename() == "floor.svg") {
            Surface tile = Rasterise(svg, kPicture / 2, kPicture / 2);
            ASSERT_TRUE(tile) << c.file;
            for (int i = 0; i < 4; ++i) {
                // Four half-size copies fill the picture area as a 2x2 block, so seams between
                // floor tiles show. The 2 taken off is the inset already contained in box, while
                // pad is measured from the cell's edge.
                Blit(tile.get(), sheet.get(), box.x + pad - 2 + (i % 2) * tile->w,
                     box.y + pad - 2 + (i / 2) * tile->h);
            }
            continue;
        }
        Surface pic = RasteriseFit(svg, kPicture);
        ASSERT_TRUE(pic) << c.file;
        Blit(pic.get(), sheet.get(), box.x + (box.w - pic->w) / 2, box.y + (box.h - pic->h) / 2);
    }
    // Each arena as the game would show it at phone size: its floor between two wall strips, every form
    // at 64 px, then the arena's obstacles with orbs, pickups and shots between them.
    const std::vector<std::string> smalls = {"pickups/orb_small.svg",  "pickups/orb_medium.svg",
                                             "pickups/orb_large.svg",  "pickups/Heal.svg",
                                             "pickups/mine_armed.svg", "projectiles/Bullet.svg"};
    // The bands start right under the last grid row, matching the height reserved above.
    int y0 = (cells.back().row + 1) * kCell;
    for (const fs::path& floor : floors) {
        SDL_Rect band{0, y0, sheetWidth, kArenaBand};
        // Tiles are drawn whole, so they overrun the band: square 128 pixel tiles need three rows,
        // 384 pixels for a height of 280. The clip cuts off the rest, which would otherwise land
        // in the next band's space.
        SDL_SetClipRect(sheet.get(), &band);
        Surface tile = Rasterise(ReadFile(floor), 128, 128);
        ASSERT_TRUE(tile) << floor;
        for (int y = y0; y < y0 + kArenaBand; y += tile->h) {
            for (int x = 0; x < band.w; x += tile->w) {
                Blit(tile.get(), sheet.get(), x, y);
            }
        }
        const fs::path wallFile = floor.parent_path() / "wall.svg";
        if (fs::is_regular_file(wallFile)) {
            Surface wall = Rasterise(ReadFile(wallFile), 48, 48);
            ASSERT_TRUE(wall) << wallFile;
            for (int x = 0; x < band.w; x += wall->w) {
                Blit(wall.get(), sheet.get(), x, y0);
                Blit(wall.get(), sheet.get(), x, y0 + kArenaBand - wall->h);
            }
        }
        for (size_t i = 0; i < forms.size(); ++i) {
            Surface pic = Rasterise(ReadFile(forms[i]), 64, 64);
            ASSERT_TRUE(pic);
            Blit(pic.get(), sheet.get(), static_cast<int>(i) * 72 + 4, y0 + 56);
        }
        std::vector<fs::path> obstacles;
        for (const auto& entry : fs::directory_iterator(floor.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".svg" && name != "floor.svg" && name != "wall.svg") {
                obstacles.push_back(entry.path());
            }
        }
        // Sorted because the pairing of obstacles with small items below goes by index and should
        // not change between runs.
        std::sort(obstacles.begin(), obstacles.end());
        int x = 8;
        for (size_t i = 0; i < obstacles.size(); ++i) {
            Surface pic = Rasterise(ReadFile(obstacles[i]), 88, 88);
            ASSERT_TRUE(pic) << obstacles[i];
            Blit(pic.get(), sheet.get(), x, y0 + 132);
            x += 96;
            // The small items are reused in turn, so a seventh obstacle gets the first one again.
            // One that has no file is left out and takes no space, as x moves on only after
            // drawing.
            const fs::path small = ArtDir() / smalls[i % smalls.size()];
            if (fs::is_regular_file(small)) {
                Surface item = Rasterise(ReadFile(small), 36, 36);
                ASSERT_TRUE(item) << small;
                Blit(item.get(), sheet.get(), x, y0 + 158);
                x += 44;
            }
        }
        SDL_SetClipRect(sheet.get(), nullptr);
        y0 += kArenaBand;
    }
    ASSERT_EQ(IMG_SavePNG(sheet.get(), out), 0) << IMG_GetError();
    std::printf("contact sheet: %s (%zu pictures)\n", out, cells.size());
}

} // namespace
