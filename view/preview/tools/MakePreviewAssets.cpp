// Writes the preview's assets as a C++ source file that embeds them: the
// player shell (a compressed SWF 7 movie whose script is compiled from
// PreviewShell.as) and the 26 JPEG images of its control bar.
// usage: MakePreviewAssets SHELL.as OUTPUT.cpp
#include "platform/ascompiler/ascompiler.h"
#include "platform/swfkit/swfkit.h"

#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace transform;

constexpr int kTwips = 20;
constexpr int kShellVersion = 7;
// The window decides the size (the shell does not scale); the rate is
// patched to the movie's before each preview.
constexpr int kShellWidth = 480;
constexpr int kShellHeight = 47;
constexpr float kShellRate = 12;
constexpr int kButtonHeight = 33;

struct SColour
{
    unsigned char r, g, b;
};

// The four looks of a button: normal, hover, pressed, disabled.
struct SLook
{
    const char* suffix;
    SColour face;
    SColour glyph;
};

const SLook kLooks[] = {
    {"", {0x3A, 0x3F, 0x48}, {0xE8, 0xEC, 0xF2}},
    {"_d", {0x34, 0x37, 0x3C}, {0x70, 0x74, 0x7A}},
    {"_h", {0x4C, 0x56, 0x66}, {0xFF, 0xFF, 0xFF}},
    {"_p", {0x25, 0x5C, 0xA8}, {0xFF, 0xFF, 0xFF}},
};

enum class EGlyph
{
    kHead,
    kNext,
    kPlay,
    kPrev,
    kStop,
    kTail,
};

struct SButton
{
    const char* name;
    int width;
    EGlyph glyph;
};

// In the order the files are listed.
const SButton kButtons[] = {
    {"head", 31, EGlyph::kHead}, {"next", 31, EGlyph::kNext}, {"play", 32, EGlyph::kPlay},
    {"prev", 31, EGlyph::kPrev}, {"stop", 32, EGlyph::kStop}, {"tail", 31, EGlyph::kTail},
};

void Fill(wxImage& image, int x0, int y0, int x1, int y1, SColour c)
{
    for (int y = std::max(y0, 0); y < std::min(y1, image.GetHeight()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.GetWidth()); ++x)
            image.SetRGB(x, y, c.r, c.g, c.b);
}

// A triangle pointing right (dir 1) or left (dir -1), its flat side at x.
void Triangle(wxImage& image, int x, int cy, int size, int dir, SColour c)
{
    for (int i = 0; i < size; ++i) {
        const int half = (size - i) / 2;
        Fill(image, x + dir * i, cy - half, x + dir * i + 1, cy + half + 1, c);
    }
}

void DrawGlyph(wxImage& image, EGlyph glyph, SColour c)
{
    const int cx = image.GetWidth() / 2, cy = kButtonHeight / 2;
    switch (glyph) {
    case EGlyph::kPlay:
        Triangle(image, cx - 5, cy, 12, 1, c);
        break;
    case EGlyph::kStop:
        Fill(image, cx - 6, cy - 6, cx + 6, cy + 6, c);
        break;
    case EGlyph::kNext:
        Triangle(image, cx - 6, cy, 10, 1, c);
        Fill(image, cx + 4, cy - 5, cx + 6, cy + 6, c);
        break;
    case EGlyph::kPrev:
        Triangle(image, cx + 5, cy, 10, -1, c);
        Fill(image, cx - 6, cy - 5, cx - 4, cy + 6, c);
        break;
    case EGlyph::kHead:
        Fill(image, cx - 8, cy - 6, cx - 6, cy + 7, c);
        Triangle(image, cx + 1, cy, 8, -1, c);
        Triangle(image, cx + 8, cy, 8, -1, c);
        break;
    case EGlyph::kTail:
        Triangle(image, cx - 1, cy, 8, 1, c);
        Triangle(image, cx - 8, cy, 8, 1, c);
        Fill(image, cx + 6, cy - 6, cx + 8, cy + 7, c);
        break;
    }
}

std::vector<unsigned char> Jpeg(wxImage& image)
{
    image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return {};
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::vector<unsigned char> ButtonImage(const SButton& button, const SLook& look)
{
    wxImage image(button.width, kButtonHeight);
    Fill(image, 0, 0, button.width, kButtonHeight, {0x20, 0x22, 0x26});
    Fill(image, 1, 1, button.width - 1, kButtonHeight - 1, look.face);
    DrawGlyph(image, button.glyph, look.glyph);
    return Jpeg(image);
}

std::vector<unsigned char> BackImage()
{
    wxImage image(2, 48);
    for (int y = 0; y < 48; ++y) {
        const unsigned char v = static_cast<unsigned char>(0x30 - y / 3);
        Fill(image, 0, y, 2, y + 1, {v, v, static_cast<unsigned char>(v + 6)});
    }
    return Jpeg(image);
}

std::vector<unsigned char> CursorImage()
{
    wxImage image(10, 22);
    Fill(image, 0, 0, 10, 22, {0x20, 0x22, 0x26});
    Fill(image, 1, 1, 9, 21, {0xD8, 0xDC, 0xE4});
    return Jpeg(image);
}

struct SAsset
{
    std::string name;
    std::vector<unsigned char> bytes;
};

// The images under their file names, in name order.
std::vector<SAsset> MakeImages()
{
    std::vector<SAsset> images;
    images.push_back({"back.jpg", BackImage()});
    images.push_back({"cursor.jpg", CursorImage()});
    for (const SButton& button : kButtons)
        for (const SLook& look : kLooks)
            images.push_back({std::string(button.name) + look.suffix + ".jpg", ButtonImage(button, look)});
    return images;
}

std::vector<unsigned char> MakeShell(const std::string& script)
{
    int length = 0;
    SActionCompileError error;
    std::unique_ptr<unsigned char[]> code(compileSWFActionCodeEx(script.c_str(), &length, kShellVersion, &error));
    if (!code) {
        std::fprintf(stderr, "PreviewShell.as:%d:%d: %s\n", error.line, error.column, error.message.c_str());
        return {};
    }
    std::vector<uint8_t> actions(code.get(), code.get() + length);
    actions.push_back(0);  // the end flag
    FSMovie swf(true, kShellVersion);
    swf.setFrameSize(FSBounds(0, 0, kShellWidth * kTwips, kShellHeight * kTwips));
    swf.setFrameRate(kShellRate);
    swf.add(std::make_shared<FSSetBackgroundColor>(FSColor(0x20, 0x22, 0x26)));
    swf.add(std::make_shared<FSDoAction>(actions));
    swf.add(std::make_shared<FSShowFrame>());
    const std::vector<uint8_t> bytes = swf.encode();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void WriteArray(FILE* out, const char* name, const std::vector<unsigned char>& bytes)
{
    std::fprintf(out, "const unsigned char %s[] = {", name);
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s%u,", i % 20 == 0 ? "\n    " : "", bytes[i]);
    std::fprintf(out, "\n};\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SHELL.as OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    wxImage::AddHandler(new wxJPEGHandler);
    std::ifstream in(argv[1]);
    std::stringstream script;
    script << in.rdbuf();
    const std::vector<unsigned char> shell = MakeShell(script.str());
    const std::vector<SAsset> images = MakeImages();
    if (shell.empty())
        return 1;
    FILE* out = std::fopen(argv[2], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Made by MakePreviewAssets; do not edit.\n#include \"view/preview/PreviewAssets.h\"\n\n"
                      "namespace NPreviewAssets {\n\nnamespace {\n\n");
    WriteArray(out, "kShellBytes", shell);
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i].bytes.empty())
            return 1;
        WriteArray(out, ("kImage" + std::to_string(i)).c_str(), images[i].bytes);
    }
    std::fprintf(out, "\n} // namespace\n\nconst SAsset kShell = {\"preview.swf\", kShellBytes, sizeof kShellBytes};\n"
                      "const SAsset kImages[kImageCount] = {\n");
    for (size_t i = 0; i < images.size(); ++i)
        std::fprintf(out, "    {\"%s\", kImage%zu, sizeof kImage%zu},\n", images[i].name.c_str(), i, i);
    std::fprintf(out, "};\n\n} // namespace NPreviewAssets\n");
    return std::fclose(out) == 0 && images.size() == 26 ? 0 : 1;
}
