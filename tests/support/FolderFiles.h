#pragma once
// Files in a test's folder: read and written whole, everything below a folder as one value to
// compare before and after, the writer's temporaries, and contents that show a mixture.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace testsupport
{
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Everything below a folder: files with their bytes, links with their targets, folders by name
// with a slash. A folder that is not there gives nothing.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& root)
{
    namespace stdfs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec))
    {
        const std::string name = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            entries[name] = "-> " + stdfs::read_symlink(it->path()).string();
        else if (it->is_directory())
            entries[name + "/"] = "";
        else
            entries[name] = ReadFile(it->path());
    }
    return entries;
}

// Names that only a temporary file of the writer would have.
inline std::vector<std::string> Temporaries(const std::filesystem::path& root)
{
    namespace stdfs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().filename().string()[0] == '.')
            names.push_back(it->path().string());
    return names;
}

// n bytes of c with no two 4 KB pages alike, so that a file mixed from several writers shows.
inline std::string Pattern(char c, size_t n)
{
    std::string s(n, c);
    for (size_t i = 0; i < n; i += 4096)
        s[i] = char('0' + (i / 4096) % 10);
    return s;
}
} // namespace testsupport
