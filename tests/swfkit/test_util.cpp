/*
 * Gives the tests a temporary folder that lives as long as its object, whole-file reading and
 * writing, and a way to run a shell command. The folder is made in the constructor and removed
 * with its contents in the destructor.
 */
#include "tests/swfkit/test_util.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace swftest {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the X letters in place, so the template must be a modifiable string. An
    // empty TMPDIR counts as unset.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qz_swfkit_XXXXXX";
    if (!::mkdtemp(&tmpl[0]))
        throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With what the test put in it, folders included.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::list() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(path_.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

std::vector<uint8_t> readFile(const std::string& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int run(const std::string& command, std::string* output) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buffer[4096];
    size_t n;
    // The output is read to its end before pclose, so the command never writes into a closed pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        text.append(buffer, n);
    const int status = ::pclose(p);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace swftest
