#pragma once
// Run-time class records and the persistent object base. Every persistent
// class names itself with DECLARE_SERIAL in its header and IMPLEMENT_SERIAL
// in its source file. The registry the archive creates objects from (by the
// class name stored in the stream) is filled explicitly: each layer has one
// function that registers its classes (RegisterModelClasses and so on), so
// no class depends on a static object that a static library may leave out.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    std::uint16_t m_wSchema;
    bool m_bVersionable;                // another stored schema is accepted and delivered
    const CRuntimeClass* m_pBaseClass;  // null for classes derived from the platform's bases only
    CObject* (*m_pfnCreateObject)();

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    // The registry of persistent classes, looked up by exact name.
    static const CRuntimeClass* FromName(std::string_view name);
    static std::vector<const CRuntimeClass*> AllRegistered();
    // Enters classes into the registry; a class entered before stays.
    static void Register(std::initializer_list<const CRuntimeClass*> classes);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    // The object's fields after its class record: written by Store, which
    // leaves the object as it was, and read by Load.
    virtual void Store(CArchive& ar) const;
    virtual void Load(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::classInfo)

#define DECLARE_SERIAL(cls)                                     \
public:                                                         \
    static const CRuntimeClass classInfo;                       \
    const CRuntimeClass* GetRuntimeClass() const override;      \
    static CObject* CreateObject();

// base is a persistent class, or CObject for the platform's own bases.
#define IMPLEMENT_SERIAL(cls, base, schema, versionable)                                        \
    CObject* cls::CreateObject() { return new cls; }                                            \
    const CRuntimeClass cls::classInfo { #cls, schema, versionable,                             \
        dravik_detail::BaseClassOf<base>(), &cls::CreateObject };                               \
    const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::classInfo; }

namespace dravik_detail {
template <class T> constexpr const CRuntimeClass* BaseClassOf()
{
    if constexpr (std::is_same_v<T, CObject>)
        return nullptr;
    else
        return &T::classInfo;
}
} // namespace dravik_detail

// Downcast through the run-time class; null when obj is not a T.
template <class T> T* DynamicDowncast(CObject* obj)
{
    return obj && obj->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(obj) : nullptr;
}
template <class T> const T* DynamicDowncast(const CObject* obj)
{
    return obj && obj->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<const T*>(obj) : nullptr;
}
