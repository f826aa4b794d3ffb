#include "ModuleLoader.h"

#include "HostError.h"

#include <dlfcn.h>
#include <filesystem>

namespace
{
// A full path, so that dlopen takes the very file named and never searches for a bare name.
std::string FullPath(const std::string& strPath)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(strPath, ec);
    if (ec)
        return strPath.find('/') == std::string::npos ? "./" + strPath : strPath;
    return full.string();
}
} // namespace

CModuleLoader::CModuleLoader(const std::string& strPath) : m_strPath(strPath)
{
    m_hModule = ::dlopen(FullPath(strPath).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hModule)
    {
        const char* pszError = ::dlerror();
        throw HostError("cannot load the module " + strPath + ": " + (pszError ? pszError : "unknown error"));
    }
    m_pfnGetToolbarBitmap = reinterpret_cast<PFN_GetToolbarBitmap>(Require("GetToolbarBitmap"));
    m_pfnGetToolbarText = reinterpret_cast<PFN_GetToolbarText>(Require("GetToolbarText"));
    m_pfnCreateExtensionObject = reinterpret_cast<PFN_CreateExtensionObject>(Require("CreateExtensionObject"));
    m_pfnDeleteExtensionObject = reinterpret_cast<PFN_DeleteExtensionObject>(Require("DeleteExtensionObject"));
    m_pfnGetDescription = reinterpret_cast<PFN_GetDescription>(Require("GetDescription"));
}

CModuleLoader::~CModuleLoader()
{
    // The module stays mapped until exit: Qt may still hold objects whose code lives there.
}

void* CModuleLoader::Symbol(const char* pszName) const
{
    return ::dlsym(m_hModule, pszName);
}

void* CModuleLoader::Require(const char* pszName) const
{
    void* p = Symbol(pszName);
    if (!p)
        throw HostError("the module " + m_strPath + " does not export " + pszName);
    return p;
}
