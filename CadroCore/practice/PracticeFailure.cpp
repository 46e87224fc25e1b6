#include "CadroCore/practice/PracticeFailure.h"

namespace cadro {

QString PracticeFailure::message() const
{
    switch (m_kind) {
    case Kind::Start:
    case Kind::Finish:
        return m_payload;
    case Kind::UnsupportedPipeline:
        return QStringLiteral("This practice voice is not supported on Linux yet.");
    case Kind::Guest:
        return QStringLiteral("Create an account to use voice practice.");
    case Kind::NotStarted:
        return QStringLiteral("This practice session has already ended. Start a new one.");
    case Kind::Connection:
        return QStringLiteral("Connection lost.");
    case Kind::Capture:
        // Only an empty text is replaced; a text of spaces is shown as it is.
        return m_payload.isEmpty() ? QStringLiteral("Audio capture stopped.") : m_payload;
    }
    return {};
}

} // namespace cadro
