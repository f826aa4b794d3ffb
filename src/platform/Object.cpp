/*
 * Keeps the list of registered class records and answers lookups by name and ancestry, the latter
 * by comparing record addresses up the base chain.
 */
#include "Object.h"

#include <cstring>
#include <vector>

const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace
{
// A function-local static is built on first use, so registrations from static initialisers in
// other source files find a live vector in whatever order they run.
std::vector<const CRuntimeClass*>& Registry()
{
    static std::vector<const CRuntimeClass*> s_classes;
    return s_classes;
}
} // namespace

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    for (const CRuntimeClass* p : Registry())
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass* pClass)
{
    for (const CRuntimeClass* p : Registry())
        if (p == pClass)
            return;
    Registry().push_back(pClass);
}
