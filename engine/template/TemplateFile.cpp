/*
 * Reads a template path into a shared, parsed JSON document. A path is first checked for form,
 * then resolved to a file, then looked up in a process-wide cache that counts as fresh only while
 * the file's time and size are unchanged. Failures return null with a message meant for the
 * template's author, and are not cached.
 */
#include "engine/template/TemplateFile.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/template/Template.h"

namespace fs = std::filesystem;

namespace loo::detail {

namespace {

// Keyed by the resolved file name, not the template path. The document is const because several
// holders may share it.
struct CacheEntry {
    fs::file_time_type mtime;
    uintmax_t size = 0;
    std::shared_ptr<const TemplateDoc> doc;
};

std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> c;
    return c;
}

// nlohmann reports a byte offset; authors want the line and column.
std::string WhereIs(const std::string& text, size_t byte) {
    size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
    size_t line = 1, col = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

std::string Reason(const json::exception& e) {
    std::string w = e.what();
    auto at = w.find("column ");
    if (at != std::string::npos) {
        auto colon = w.find(": ", at);
        if (colon != std::string::npos) return w.substr(colon + 2);
    }
    auto bracket = w.find("] ");
    return bracket == std::string::npos ? w : w.substr(bracket + 2);
}

}  // namespace

bool IsAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Only whole segments are compared, so "a..b" passes while "a/../b" does not.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<const TemplateDoc> LoadTemplateFile(const std::string& path, std::string* error) {
    if (!IsAssetPath(path)) {
        *error = "\"" + path + "\" is not an asset path (relative, without \"..\")";
        return nullptr;
    }
    std::string file = Templates::AssetFile(path, ".json");
    if (file.empty()) {
        *error = "no template \"" + path + "\" (" + path + ".json under the asset roots)";
        return nullptr;
    }
    std::error_code ec;
    // Taken before reading: if the file changes in between, the entry carries the old stamp and
    // the next call reads again.
    auto mtime = fs::last_write_time(file, ec);
    uintmax_t size = ec ? 0 : fs::file_size(file, ec);
    auto it = Cache().find(file);
    // Without a readable time and size the cache is bypassed here and not filled below.
    if (!ec && it != Cache().end() && it->second.mtime == mtime && it->second.size == size)
        return it->second.doc;

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path + ".json";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    auto doc = std::make_shared<TemplateDoc>();
    doc->path = path;
    doc->file = file;
    try {
        doc->doc = json::parse(text);
    } catch (const json::parse_error& e) {
        *error = "malformed JSON at " + WhereIs(text, e.byte) + ": " + Reason(e);
        return nullptr;
    } catch (const json::exception& e) {
        // Well-formed but unreadable, like a number beyond a double ("1e400").
        *error = "malformed JSON: " + Reason(e);
        return nullptr;
    }
    if (!ec) Cache()[file] = {mtime, size, doc};
    return doc;
}

void ClearTemplateCache() {
    // Documents still held by callers stay valid through their shared pointers.
    Cache().clear();
}

}  // namespace loo::detail
