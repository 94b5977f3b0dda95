#pragma once

#include <optional>
#include <string>

// The browser page's files, served from a folder: what a decoded request path names in it.
struct SiteFile {
    std::string Path;
    std::string MediaType;
};

// The regular file `path` names under `folder` ("/" and any folder: its index.html); none for
// a path with a ".." segment or a backslash, one that leads out of the folder through a link,
// or one that names nothing there.
std::optional<SiteFile> FindSiteFile(const std::string& folder, const std::string& path);

// The media type a file's name gives it; application/octet-stream for a name not known.
std::string MediaTypeOfFile(const std::string& name);
