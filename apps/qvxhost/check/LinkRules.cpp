#include "check/LinkRules.h"

#include "check/LabelPolicy.h"
#include "url/UrlReading.h"

#include <algorithm>
#include <cstring>

namespace check
{
namespace stdfs = std::filesystem;

bool CheckJavascriptLink(const std::string& strLink, const std::string& strWhere, CFindings& out)
{
    // The link lands in an href attribute, where the browser decodes references first.
    const std::string decoded = DecodeCharacterReferences(strLink);
    const std::optional<EKind> kind = UrlKind(decoded);
    if (!kind)
        return false;
    // Quoted in the message only when it differs from the stored link, so that an encoded link
    // shows both what was written and what is followed.
    const std::string followed = UrlAsFollowed(decoded);
    out.push_back({strWhere, *kind,
                   std::string(*kind == EKind::DataDocument ? "a link to a document of its own: "
                                                            : "a link that runs script: ") +
                       Quote(strLink) + (followed != strLink ? ", read as " + Quote(followed) : std::string())});
    return true;
}

std::string LinkedFileName(const std::string& strLink)
{
    const size_t nScheme = strLink.find("file://");
    if (nScheme == std::string::npos)
        return std::string();
    const size_t nSep = strLink.find_last_of("/\\");
    std::string strName = strLink.substr(nSep == std::string::npos || nSep < nScheme + 7 ? nScheme + 7 : nSep + 1);
    for (char& c : strName)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return strName;
}

void CheckFileName(const std::string& strLink, const std::unordered_set<std::string>& pageFiles,
                   const std::string& strWhere, CFindings& out)
{
    const std::string strName = LinkedFileName(strLink);
    if (!strName.empty() && pageFiles.count(strName))
        out.push_back({strWhere, EKind::FileNameTaken,
                       "a linked file that would replace the page's own " + Quote(strName) + ": " + Quote(strLink)});
}

void CheckFileLink(const std::string& strLink, const stdfs::path& folder, const std::string& strWhere,
                   CFindings& out)
{
    const size_t nScheme = strLink.find("file://");
    if (nScheme == std::string::npos)
        return;
    std::string strSource = strLink.substr(nScheme + 7);
    // Where a backslash is an ordinary character in file names, the path would otherwise not be
    // split at it.
    std::replace(strSource.begin(), strSource.end(), '\\', '/');
    const stdfs::path source(strSource);
    const std::string strName = source.filename().string();
    if (strName.empty() || strName == "." || strName == "..")
    {
        out.push_back({strWhere, EKind::FileMissing, "a file:// link that names no file: " + Quote(strLink)});
        return;
    }
    std::error_code ec;
    // Resolves symlinks and ".." for as much of the path as exists, so the place of a missing file
    // can still be judged.
    const stdfs::path resolved = stdfs::weakly_canonical(stdfs::absolute(source, ec), ec);
    // Compared part by part, not as text: "/w/site2/a" shares its first characters with "/w/site"
    // but is not inside it. The folder must be canonical as well, or a symlink in it would break
    // the match.
    const auto [itFolder, itPath] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    (void)itPath;
    const std::string strRead = " (reads " + Quote(resolved.string()) + ")";
    // A path that could not be resolved is reported as outside instead of being let through.
    if (ec || itFolder != folder.end())
        out.push_back({strWhere, EKind::FileOutside,
                       "a file:// link outside the widget's folder " + Quote(folder.string()) + ": " + Quote(strLink) +
                           strRead});
    else if (!stdfs::is_regular_file(resolved, ec))
        out.push_back({strWhere, EKind::FileMissing, "a file:// link to no file: " + Quote(strLink) + strRead});
}
} // namespace check
