/*
 * Runs outside tools through the shell to make test pictures and to decode files with Pillow, then
 * reads back what they wrote. ImageFixtures::Get builds the shared set on its first call: it looks
 * for the tools, runs the script and turns the manifest into cases, or stops early with a reason
 * and no cases. Paths pass through Quote on their way into a command, and Capture runs it.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

std::string Script()
{
    return std::string(VC_DISPLAY_TEST_DIR) + "/make_fixtures.py";
}

std::string Quote(const std::string& text)
{
    // Inside single quotes a POSIX shell takes everything literally except the quote itself, which
    // has to close the string, add an escaped quote and open it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a command, returns its standard output; false on a non-zero exit.
bool Capture(const std::string& command, std::string& output)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char chunk[512];
    size_t n;
    // Output is read to its end before pclose waits for the command. It is appended, so text
    // already in the string stays. Standard error is not captured unless the command redirects it.
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    return pclose(pipe) == 0;
}

} // namespace

std::string FindTool(const std::string& name)
{
    std::string debian = "/usr/bin/" + name;
    if (access(debian.c_str(), X_OK) == 0)
        return debian;
    const char* path = std::getenv("PATH");
    // An unset PATH counts as empty, because a stream cannot be built from a null pointer.
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = folder + "/" + name;
        // Empty entries in PATH are skipped, though a shell would take them as the current
        // directory.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    // A file that cannot be opened yields an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string PillowProblem()
{
    // The static makes the probe run once per program; later calls return the stored answer
    // without starting Python again.
    static const std::string reason = [] {
        std::string python = FindTool("python3");
        std::string ignored;
        if (python.empty() || !Capture(Quote(python) + " -c 'import PIL' 2>/dev/null", ignored))
            return std::string("python3 with Pillow (python3-pil) is not installed");
        return std::string();
    }();
    return reason;
}

std::vector<PillowPicture> DecodeWithPillow(const std::vector<std::string>& paths)
{
    // Each input is followed by the name of the file that receives its raw pixels. The output is
    // then matched to the inputs by position, one line per path.
    std::string command = Quote(FindTool("python3")) + " " + Quote(Script()) + " dump";
    for (const std::string& path : paths)
        command += " " + Quote(path) + " " + Quote(path + ".pillow");
    std::string output;
    Capture(command + " 2>/dev/null", output);
    std::istringstream lines(output);
    std::vector<PillowPicture> pictures(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string line;
        // The entry keeps its defaults, so the result still has one picture per path and later
        // indexes do not shift.
        if (!std::getline(lines, line) || line.rfind("- ", 0) == 0)
            continue;
        std::istringstream fields(line);
        PillowPicture& picture = pictures[i];
        fields >> picture.width >> picture.height >> picture.mode;
        fields.get(); // the blank before the format, which may end in one
        // The rest of the line is taken whole because >> would drop a trailing blank: "8 4 RGB VP8
        // " must give "VP8 ", not "VP8".
        std::getline(fields, picture.format);
        std::string raw = paths[i] + ".pillow";
        picture.pixels = ReadBytes(raw);
        std::remove(raw.c_str());
    }
    return pictures;
}

const ImageFixtures& ImageFixtures::Get()
{
    // The set is built once and kept until the program ends, so the directory member stays alive
    // for every test that asks for a path.
    static const std::unique_ptr<ImageFixtures> fixtures = [] {
        auto made = std::make_unique<ImageFixtures>();
        made->m_problem = PillowProblem();
        if (!made->m_problem.empty())
            return made;
        std::string convert = FindTool("convert");
        std::string cwebp = FindTool("cwebp");
        if (convert.empty() || cwebp.empty()) {
            made->m_problem = "ImageMagick's convert or cwebp (webp) is not installed";
            return made;
        }
        std::string output;
        // Standard error is merged into the output here, so that a failing script's messages end
        // up in the problem text.
        std::string command = Quote(FindTool("python3")) + " " + Quote(Script()) + " make " + Quote(made->m_dir.Path())
            + " " + Quote(convert) + " " + Quote(cwebp) + " 2>&1";
        if (!Capture(command, output)) {
            made->m_problem = "make_fixtures.py failed:\n" + output;
            return made;
        }
        std::ifstream manifest(made->m_dir / "manifest");
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream fields(line);
            FixtureCase c;
            fields >> c.kind >> c.file;
            if (c.kind == "ok") {
                fields >> c.bytesPerPixel >> c.width >> c.height >> c.tolerance >> c.orientation;
                c.expected = ReadBytes(made->m_dir / (c.file + ".rgb"));
            } else if (c.kind == "fail") {
                // Leading blanks are skipped and the remainder is read as one piece, since a
                // message may contain spaces.
                std::getline(fields >> std::ws, c.message);
            }
            // Blank lines leave the file name empty and are dropped. A kind other than "ok" or
            // "fail" is kept with just its name.
            if (!c.file.empty())
                made->m_cases.push_back(c);
        }
        return made;
    }();
    return *fixtures;
}

std::vector<FixtureCase> ImageFixtures::Cases(const std::string& ext) const
{
    std::vector<FixtureCase> cases;
    for (const FixtureCase& c : m_cases) {
        if (c.HasExtension(ext))
            cases.push_back(c);
    }
    return cases;
}

std::string CompareBottomUp(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expectedTopDown, int width,
                            int height, int bytesPerPixel, int tolerance)
{
    size_t rowBytes = size_t(width) * bytesPerPixel;
    // Both sizes are checked before any row is addressed, which keeps the pointers below within
    // their buffers. Rows carry no padding: 2 x 2 pixels of 3 bytes need 12.
    if (actual.size() != rowBytes * height || expectedTopDown.size() != rowBytes * height)
        return "size " + std::to_string(actual.size()) + ", expected " + std::to_string(expectedTopDown.size());
    for (int y = 0; y < height; ++y) {
        // Rows are paired from opposite ends: with height 3, picture row 0 is stored row 2 of the
        // actual pixels.
        const uint8_t* a = actual.data() + (height - 1 - y) * rowBytes;
        const uint8_t* e = expectedTopDown.data() + y * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The tolerance is inclusive: with 2, values 100 and 102 match while 100 and 103 do
            // not.
            if (std::abs(int(a[i]) - int(e[i])) > tolerance) {
                return "picture row " + std::to_string(y) + " byte " + std::to_string(i) + ": "
                    + std::to_string(a[i]) + ", expected " + std::to_string(e[i]);
            }
        }
    }
    return "";
}
