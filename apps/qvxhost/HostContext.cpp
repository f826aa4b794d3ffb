/*
 * Turns the parsed options into what the commands work with: checked arguments, folders for the
 * module, and widget objects. Objects start in NewObject, which creates them through the module
 * and runs Prepare on them before handing them out. LoadWidget fills such an object from a widget
 * file, and SaveWidget writes one back. Bad option values end in a HostError. The site structure
 * is not part of Prepare; HandSiteStructure has to be called for it.
 */
#include "Commands.h"

#include "widget/WidgetFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
// A picture of the largest widget takes 1 GB (4 bytes a pixel), and widgets placed side by side
// stay far inside the int range.
constexpr int kMaxRectSide = 16384;

// A side of "WxH" in pixels, saturated well above any limit; 0 unless it is all digits.
long long RectSide(const std::string& s)
{
    long long v = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return 0;
        // The cap is applied at every digit, so v * 10 stays far inside long long however long the
        // text is.
        v = std::min(v * 10 + (c - '0'), 1LL << 40);
    }
    return v;
}

std::string WithTrailingSlash(std::string s)
{
    // An empty path stays empty; a slash added to it would name the root folder.
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}
} // namespace

// m_layout reads the member, as the parameter has been moved from, so m_strProgramDir must be
// declared before m_layout.
HostContext::HostContext(const HostOptions& options, CModuleLoader& module, std::string strProgramDir)
    : m_options(options), m_module(module), m_strProgramDir(std::move(strProgramDir)), m_layout(options, m_strProgramDir)
{
}

const std::string& HostContext::Arg(size_t n, const char* pszWhat) const
{
    if (n >= m_options.positional.size())
        throw HostError(m_options.strCommand + ": missing " + pszWhat);
    return m_options.positional[n];
}

RECT HostContext::WidgetRect() const
{
    RECT rc{0, 0, 40, 40};
    if (const auto value = m_options.Value("--rect"))
    {
        const size_t x = value->find('x');
        // A missing 'x' yields 0 and so meets the same error as a bad side. "640x480" gives 640
        // and 480, while "640x" and "64x48x2" fail because the height part is not all digits.
        const long long w = x == std::string::npos ? 0 : RectSide(value->substr(0, x));
        const long long h = x == std::string::npos ? 0 : RectSide(value->substr(x + 1));
        if (w <= 0 || h <= 0)
            throw HostError("--rect must be WIDTHxHEIGHT in pixels, not \"" + *value + "\"");
        if (w > kMaxRectSide || h > kMaxRectSide)
            throw HostError("--rect " + *value + " is too large: at most " + std::to_string(kMaxRectSide) +
                            " pixels per side");
        rc.right = int(w);
        rc.bottom = int(h);
    }
    return rc;
}

std::string HostContext::FontLibraryFolder() const
{
    return WithTrailingSlash(m_layout.FontLibrary().string());
}

std::string HostContext::FontAwesomeFolder() const
{
    return WithTrailingSlash(m_layout.FontAwesome().string());
}

std::vector<std::string> HostContext::PublishFolders() const
{
    std::vector<std::string> out;
    for (const std::string& entry : m_options.All("--publish-folder"))
    {
        const size_t eq = entry.find('=');
        // Only the first '=' splits, so the folder may contain one: "css=a=b" becomes "css|a=b".
        if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size())
            throw HostError("--publish-folder must be EXT=FOLDER, not \"" + entry + "\"");
        out.push_back(entry.substr(0, eq) + "|" + entry.substr(eq + 1));
    }
    return out;
}

void HostContext::Prepare(CQuorvexExtension* pObject)
{
    const RECT rc = WidgetRect();
    pObject->Move(&rc);
    CStringArray folders;
    for (const std::string& entry : PublishFolders())
        folders.Add(text::FromUtf8(entry));
    pObject->SetPublishFolders(folders);
    pObject->SetFontLibraryFolder(text::FromUtf8(FontLibraryFolder()), text::FromUtf8(FontAwesomeFolder()));
}

void HostContext::HandSiteStructure(CQuorvexExtension* pObject)
{
    if (const auto path = m_options.Value("--site-structure"))
        pObject->SetSiteStructure(ReadTextFile(*path));
}

ExtensionPtr HostContext::NewObject()
{
    // The module's own delete function travels with the pointer, so the object is also given back
    // when Prepare throws.
    ExtensionPtr pObject(m_module.m_pfnCreateExtensionObject(), CExtensionDeleter{m_module.m_pfnDeleteExtensionObject});
    if (!pObject)
        throw HostError("the module could not create a widget object");
    Prepare(pObject.get());
    return pObject;
}

ExtensionPtr HostContext::LoadWidget(const std::string& strPath)
{
    ExtensionPtr pObject = NewObject();
    // The callback takes its record from a separate temporary object, so pObject is still as
    // Prepare left it when LoadRecord fills it.
    std::vector<unsigned char> record =
        widgetfile::ReadRecord(strPath, [this] { return StoreRecord(NewObject().get()); });
    widgetfile::LoadRecord(pObject.get(), std::move(record), strPath);
    return pObject;
}

void HostContext::SaveWidget(CQuorvexExtension* pObject, const std::string& strPath)
{
    // The bytes are complete before writing starts; a failure while building them does not touch
    // the file.
    WriteFileAtomically(strPath, widgetfile::FileBytes(StoreRecord(pObject), strPath));
}
