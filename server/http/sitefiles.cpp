/*
 * Maps a decoded request path onto a file under the site folder and gives the media type its name
 * implies. FindSiteFile rebuilds the path one segment at a time and refuses "..". It resolves
 * links through canonical and keeps the result only when it lies under the folder's own canonical
 * path. MediaTypeOfFile picks the type from the extension alone.
 */
#include "server/http/sitefiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

std::string MediaTypeOfFile(const std::string& name) {
    static constexpr std::pair<std::string_view, std::string_view> Types[] = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".pdf", "application/pdf"},
        {".woff2", "font/woff2"},
    };
    // extension() keeps the dot and is lowered here, so "LOGO.PNG" gives ".png"; a name without a
    // dot gives an empty text and falls to application/octet-stream.
    std::string extension = fs::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [known, type] : Types)
        if (extension == known)
            return std::string(type);
    return "application/octet-stream";
}

std::optional<SiteFile> FindSiteFile(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty() || path.front() != '/' ||
        path.find('\\') != std::string::npos)
        return std::nullopt;
    fs::path file(folder);
    std::string_view rest(path);
    // Empty and "." segments are skipped, so "//a/./b" names folder/a/b; a ".." anywhere refuses
    // the whole path.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment == "..")
            return std::nullopt;
        if (segment.empty() || segment == ".")
            continue;
        file /= std::string(segment);
    }
    std::error_code error;
    // When nothing is there, is_directory only sets `error`, and the canonical call on `file`
    // below then fails.
    if (fs::is_directory(file, error))
        file /= "index.html";
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    const fs::path real = fs::canonical(file, error);
    if (error || !fs::is_regular_file(real, error))
        return std::nullopt;
    // A link in the folder may lead anywhere: only what lies inside the folder is served.
    const std::string inside = root.string() + "/";
    if (real.string().compare(0, inside.size(), inside) != 0)
        return std::nullopt;
    // The type comes from the resolved file's name, so a link is served with its target's type.
    return SiteFile{real.string(), MediaTypeOfFile(real.filename().string())};
}
