#include "CadroCore/api/InMemoryTokenStore.h"

#include <QMutexLocker>

namespace cadro {

InMemoryTokenStore::InMemoryTokenStore(std::optional<QString> accessToken, std::optional<QString> refreshToken)
    : m_access(std::move(accessToken)), m_refresh(std::move(refreshToken))
{
}

std::optional<QString> InMemoryTokenStore::accessToken()
{
    QMutexLocker locker(&m_lock);
    return m_access;
}

std::optional<QString> InMemoryTokenStore::refreshToken()
{
    QMutexLocker locker(&m_lock);
    return m_refresh;
}

Expected<void, TokenStoreError> InMemoryTokenStore::save(const std::optional<QString> &accessToken,
                                                         const std::optional<QString> &refreshToken)
{
    QMutexLocker locker(&m_lock);
    if (accessToken)
        m_access = accessToken;
    if (refreshToken)
        m_refresh = refreshToken;
    return {};
}

void InMemoryTokenStore::clear()
{
    QMutexLocker locker(&m_lock);
    m_access.reset();
    m_refresh.reset();
}

} // namespace cadro
