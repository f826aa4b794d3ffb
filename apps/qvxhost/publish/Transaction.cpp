/*
 * Carries one publish from opening the output folder to putting the staged files in place, turning
 * each failed result into a HostError. Write, Copy and Commit each call Begin, so the first of
 * them opens the folder and the later ones find it open.
 */
#include "publish/Transaction.h"

#include "HostError.h"

namespace publish
{
namespace
{
[[noreturn]] void Fail(const safefile::CResult& result)
{
    throw HostError("publish: " + result.strError);
}
} // namespace

CPublishTransaction::~CPublishTransaction()
{
    if (m_bCommitted)
        return;
    // The staging folder lies inside the output folder, so it goes before the folders that were
    // made.
    m_staging.Discard();
    m_folder.RemoveMade();
}

void CPublishTransaction::Begin()
{
    if (Begun())
        return;
    if (const safefile::CResult r = safefile::CFolder::Open(m_root.string(), true, m_folder); !r.bOk)
        Fail(r);
    std::filesystem::path shown = m_root.lexically_normal();
    // A trailing slash leaves an empty last name: "out/site/" becomes "out/site", while "/" stays
    // as it is.
    if (!shown.has_filename() && shown.has_relative_path())
        shown = shown.parent_path();
    if (const safefile::CResult r = safefile::CStaging::Begin(m_folder, shown.string(), m_staging); !r.bOk)
        Fail(r);
}

std::string CPublishTransaction::Shown(const std::string& strRelative) const
{
    return (m_root / strRelative).lexically_normal().string();
}

void CPublishTransaction::Write(const std::string& strRelative, const std::string& bytes)
{
    Begin();
    if (const safefile::CResult r = safefile::Write(m_staging.Files(), strRelative, bytes, Shown(strRelative)); !r.bOk)
        Fail(r);
}

void CPublishTransaction::Copy(const std::string& strRelative, const safefile::CSource& source)
{
    Begin();
    if (const safefile::CResult r = safefile::Copy(m_staging.Files(), strRelative, source, Shown(strRelative)); !r.bOk)
        Fail(r);
}

void CPublishTransaction::Commit(const std::string& strLast)
{
    Begin();
    if (const safefile::CResult r = m_staging.Commit(strLast); !r.bOk)
        Fail(r);
    // Set only after success, so that a failed commit still gets the destructor's cleanup.
    m_bCommitted = true;
    m_staging.Discard();
}
} // namespace publish
