/*
 * Gives classes derived from CObject a static record with name, size, schema, factory and base,
 * the records forming a chain that ends at CObject. DECLARE_DYNCREATE declares the record and
 * factory inside a class; IMPLEMENT_SERIAL defines both in one source file and registers the
 * record at start-up, after which FromName followed by CreateObject can build an object from its
 * class name.
 */
#pragma once
// The root object with a small run-time class registry: class name, schema number, creation by name.

#include "Types.h"

class CArchive;
class CObject;

struct CRuntimeClass
{
    // IMPLEMENT_SERIAL fills these fields by position, so their order must match its initialiser.
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    // Null ends the walk in IsDerivedFrom.
    const CRuntimeClass* m_pBaseClass;

    // The macro's factory uses new, so the caller owns the result; a record without a factory,
    // such as CObject's own, gives nullptr.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Registered classes, found by name; nullptr when none is registered under it.
    static const CRuntimeClass* FromName(const char* lpszClassName);
    // Adding the same record twice has no effect; of two records sharing a name, FromName finds
    // the one registered earlier.
    static void Register(const CRuntimeClass* pClass);
};

class CObject
{
public:
    static const CRuntimeClass classCObject;

    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    virtual ~CObject() = default;
    virtual void Serialize(CArchive&) {}
    virtual void AssertValid() const {}
    virtual void Dump() const {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Pastes the name: CItem gives &CItem::classCItem, so a qualified name cannot be used.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNCREATE(class_name)                                                                  \
public:                                                                                                \
    static const CRuntimeClass class##class_name;                                                      \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }               \
    static CObject* CreateObject();

// Defines the class record and registers it while the module's static objects are constructed.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                         \
    CObject* class_name::CreateObject() { return new class_name; }                                     \
    const CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)), wSchema, \
                                                         class_name::CreateObject,                     \
                                                         RUNTIME_CLASS(base_class_name)};              \
    namespace                                                                                          \
    {                                                                                                  \
    const int g_register##class_name = (CRuntimeClass::Register(RUNTIME_CLASS(class_name)), 0);        \
    }
