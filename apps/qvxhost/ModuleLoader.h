#pragma once
// Loads the widget module with dlopen and finds its exported functions and class members.

#include "host/QuorvexExtension.h"

#include <memory>
#include <string>

class CModuleLoader
{
public:
    // Loads the module or throws HostError naming the file and the loader's message.
    explicit CModuleLoader(const std::string& strPath);
    ~CModuleLoader();
    CModuleLoader(const CModuleLoader&) = delete;
    CModuleLoader& operator=(const CModuleLoader&) = delete;

    const std::string& Path() const { return m_strPath; }
    // Any exported symbol, or nullptr.
    void* Symbol(const char* pszName) const;

    PFN_GetToolbarBitmap m_pfnGetToolbarBitmap;
    PFN_GetToolbarText m_pfnGetToolbarText;
    PFN_CreateExtensionObject m_pfnCreateExtensionObject;
    PFN_DeleteExtensionObject m_pfnDeleteExtensionObject;
    PFN_GetDescription m_pfnGetDescription;

private:
    void* Require(const char* pszName) const;
    std::string m_strPath;
    void* m_hModule;
};

// An extension object that goes back to the module's DeleteExtensionObject.
struct CExtensionDeleter
{
    PFN_DeleteExtensionObject pfnDelete;
    void operator()(CQuorvexExtension* p) const { pfnDelete(p); }
};
using ExtensionPtr = std::unique_ptr<CQuorvexExtension, CExtensionDeleter>;
