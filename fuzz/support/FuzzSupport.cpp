/*
 * Gives the fuzz targets their scratch files and their way to stop on a broken rule.
 */
#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace loo::fuzz {

void QuietLog() {
    Log::SetStderr(false);
}

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "loo-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
        if (!mkdtemp(tmpl.data())) Broken("cannot make a scratch folder");
        path = tmpl;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchDir() {
    static Scratch s;
    return s.path;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    // An error here is not checked because opening the file below then fails and the result is
    // false.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}

}  // namespace loo::fuzz
