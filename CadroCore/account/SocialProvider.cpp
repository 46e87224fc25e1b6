/*
 * Translates between providers and their wire texts by searching one shared table in both
 * directions, so a provider without an entry there has no text.
 */
#include "CadroCore/account/SocialProvider.h"

namespace cadro {

std::optional<SocialProvider> socialProviderFromString(QStringView text)
{
    for (const auto &[value, wire] : json::EnumStrings<SocialProvider>::values)
        if (text == QLatin1String(wire))
            return value;
    return std::nullopt;
}

QString socialProviderName(SocialProvider provider)
{
    for (const auto &[value, wire] : json::EnumStrings<SocialProvider>::values)
        if (value == provider)
            return QString::fromLatin1(wire);
    // Reached only for a value missing from the table.
    return {};
}

} // namespace cadro
