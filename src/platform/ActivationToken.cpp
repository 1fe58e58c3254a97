#include "platform/ActivationToken.h"

namespace Dunmorra::Platform {

void ActivationToken::offer(const QString& token, Clock::time_point now)
{
    m_token = token;
    m_offeredAt = now;
}

QString ActivationToken::take(Clock::time_point now)
{
    QString token;
    std::swap(token, m_token);
    if (now - m_offeredAt > kLifetime)
        return {};
    return token;
}

} // namespace Dunmorra::Platform
