// Replays every committed corpus input and every input that once broke a target, so a
// fixed finding cannot come back unnoticed (the sanitizer build turns it into a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace loo::fuzz {

// Test names and failure messages show the target, not its bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

namespace {

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename().string().front() != '.') out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Replay(const Target& t, const char* folder) {
    size_t n = 0;
    for (const fs::path& p : FilesIn(fs::path(LOO_FUZZ_DIR) / folder / t.name)) {
        // Named before it runs: a sanitizer report ends the process without a test message.
        std::fprintf(stderr, "replaying %s\n", p.string().c_str());
        std::string b = Bytes(p);
        EXPECT_EQ(t.run(reinterpret_cast<const uint8_t*>(b.data()), b.size()), 0) << p;
        ++n;
    }
    return n;
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryCorpusInputRunsClean) {
    // Each target ships at least its seeds; an empty folder means the corpus went missing.
    EXPECT_GT(Replay(GetParam(), "corpus"), 0u) << "no corpus for " << GetParam().name;
}

TEST_P(CorpusReplay, EveryCrashInputRunsClean) {
    Replay(GetParam(), "crashes");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace loo::fuzz
