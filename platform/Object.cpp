/*
 * Keeps one process-wide table from class name to class record, filled by Register and read by the
 * lookups, and answers kinship by following base pointers.
 */
#include "platform/Object.h"

#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*, std::less<>>& Registry()
{
    // Built on first use, so registration works however early it runs.
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

} // namespace

// A class counts as derived from itself; a null base gives false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    const auto& registry = Registry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

std::vector<const CRuntimeClass*> CRuntimeClass::AllRegistered()
{
    std::vector<const CRuntimeClass*> all;
    for (const auto& [name, cls] : Registry())
        all.push_back(cls);
    return all;
}

void CRuntimeClass::Register(std::initializer_list<const CRuntimeClass*> classes)
{
    auto& registry = Registry();
    // emplace keeps the existing entry when the name is already taken.
    for (const CRuntimeClass* cls : classes)
        registry.emplace(cls->m_lpszClassName, cls);
}

void CObject::Store(CArchive&) const { }

void CObject::Load(CArchive&) { }
