#include "CadroCore/api/ErrorBody.h"

namespace cadro {

ErrorBody ErrorBody::read(const QByteArray &body)
{
    auto decoded = json::decode<ErrorBody>(body);
    return decoded ? *decoded : ErrorBody{};
}

} // namespace cadro
